#pragma once

// The end of the user's session closes the program as the close boxes of its
// windows do: every loaded form unloads, the most recently loaded first, each
// running its Unload (the main window's saves its settings there). Two things
// announce the end: the session manager's request to save (log-out), and the
// signals SIGTERM and SIGHUP that the system sends to programs that are still
// running at log-out or shut-down. A form whose Unload cancels stays loaded;
// the session manager is then told that the program refuses to end.
//
// Nobody answers a box at a signal's end (the user is logging out, or gone):
// from the signal until the forms have unloaded for it, a message box is not
// shown and gives the answer that changes nothing (MsgBox.h's
// unattendedAnswer: No to a question), so that an Unload that asks still ends
// and keeps what the user stored, and so does a road that a blocking wait left
// at the signal (win32::processEndRequested ends such waits; ProcessEnd.h).
//
// Thread: the GUI thread. A program sets a watch up first thing in main, so
// that a signal at any moment of its start ends it in order: one that comes
// before the start-up form is loaded stays asked for (win32::processEndRequested),
// and the program's run ends at once, with nothing shown. The program's run
// (Program.h) also holds a watch from the start-up form's Load to the end of
// its message loop; a watch made while another one holds the signals leaves
// them to it, and the first one made once the application exists hooks the
// session manager. An active watch runs a thread of its own that notes the
// signals even while the GUI thread is blocked; the watch's destructor stops
// and joins it.

#include <QObject>

#include <csignal>
#include <memory>
#include <thread>

namespace forms {

// For a program's earliest moment, an entry of its .preinit_array (before
// the shared libraries initialize, long before main): notes SIGTERM and
// SIGHUP from then on, until the first SessionEndWatch takes them over and
// acts on one that came meanwhile. Nothing but the two signal actions and a
// flag is touched, so it may run before any initializer.
void noteEndSignalsFromTheStart();

// Unloads every loaded form, the most recent first; true when none is left.
bool unloadAllForms();

// True while the forms unload for a termination signal.
bool isEndingUnattended();

class SessionEndWatch {
public:
    SessionEndWatch();
    ~SessionEndWatch();
    SessionEndWatch(const SessionEndWatch&) = delete;
    SessionEndWatch& operator=(const SessionEndWatch&) = delete;

private:
    // The watcher thread: hands each signal that the pipe carries on to the
    // process (win32::processEndRequested) and to the GUI thread.
    void watchSignals();
    void hookSessionManager();

    bool m_active = false;
    bool m_hookedSessionManager = false;
    int m_pipe[2] = {-1, -1};
    std::thread m_watcher;
    std::unique_ptr<QObject> m_context;
    struct sigaction m_oldTerm {};
    struct sigaction m_oldHangUp {};
};

} // namespace forms
