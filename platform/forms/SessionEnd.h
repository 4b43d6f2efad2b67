#pragma once

// The end of the user's session closes the program as the close boxes of its
// windows do: every loaded form unloads, the most recently loaded first, each
// running its Unload (the main window's saves its settings there). Two things
// announce the end: the session manager's request to save (log-out), and the
// signals SIGTERM and SIGHUP that the system sends to programs that are still
// running at log-out or shut-down. A form whose Unload cancels stays loaded;
// the session manager is then told that the program refuses to end.
//
// Thread: the GUI thread. The message loop of Program.h holds a watch while it
// runs; a watch made while another one holds the signals leaves them to it.

#include <QSocketNotifier>

#include <csignal>
#include <memory>

namespace forms {

// Unloads every loaded form, the most recent first; true when none is left.
bool unloadAllForms();

class SessionEndWatch {
public:
    SessionEndWatch();
    ~SessionEndWatch();
    SessionEndWatch(const SessionEndWatch&) = delete;
    SessionEndWatch& operator=(const SessionEndWatch&) = delete;

private:
    bool m_active = false;
    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QObject> m_context;
    struct sigaction m_oldTerm {};
    struct sigaction m_oldHangUp {};
};

} // namespace forms
