#include "platform/forms/SessionEnd.h"

#include "platform/forms/Form.h"
#include "platform/forms/UnhandledError.h"
#include "platform/win32/ProcessEnd.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <algorithm>
#include <utility>
#include <vector>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace forms {

namespace {

// The write end of the watch's pipe, for the signal handler.
volatile std::sig_atomic_t s_signalPipe = -1;
bool s_watching = false;
bool s_endingUnattended = false;
bool s_sessionManagerHooked = false;

// What the pipe carries: a termination signal came, or the watch is going.
constexpr char SignalByte = 1;
constexpr char StopByte = 0;

// A signal that came before the first watch took the signals over.
volatile std::sig_atomic_t s_endSignalBeforeWatch = 0;

void noteEarlyEndSignal(int) {
    s_endSignalBeforeWatch = 1;
}

void noteEndSignal(int) {
    // Nothing can be done about a full pipe: an end is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(s_signalPipe, &SignalByte, 1);
}

// The end a signal asked for, on the GUI thread.
void endForSignal() {
    // Before the start-up form is loaded there is nothing to unload: the end
    // stays asked for, and the program's run ends before it shows anything.
    if (loadedForms().empty())
        return;
    // A form that refuses keeps the program running, and its boxes are shown again.
    const bool alreadyEnding = std::exchange(s_endingUnattended, true);
    runGuarded([] { unloadAllForms(); });
    s_endingUnattended = alreadyEnding;
    win32::processEndRequested().reset();
}

} // namespace

void noteEndSignalsFromTheStart() {
    struct sigaction action {};
    action.sa_handler = &noteEarlyEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

bool isEndingUnattended() {
    return s_endingUnattended || win32::processEndRequested().isSet();
}

bool unloadAllForms() {
    std::vector<Form*> forms = loadedForms();
    for (auto form = forms.rbegin(); form != forms.rend(); ++form) {
        // An Unload handler may have unloaded another form already.
        const std::vector<Form*> stillLoaded = loadedForms();
        if (std::find(stillLoaded.begin(), stillLoaded.end(), *form) != stillLoaded.end())
            (*form)->unload(UnloadMode::AppWindows);
    }
    return loadedForms().empty();
}

SessionEndWatch::SessionEndWatch()
    : m_context(std::make_unique<QObject>()) {
    // A message loop run inside another one leaves the session to the outer watch.
    if (s_watching) {
        hookSessionManager();
        return;
    }
    s_watching = true;
    m_active = true;
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        s_signalPipe = m_pipe[1];
        m_watcher = std::thread([this] { watchSignals(); });
        struct sigaction action {};
        action.sa_handler = &noteEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, &m_oldTerm);
        ::sigaction(SIGHUP, &action, &m_oldHangUp);
        if (s_endSignalBeforeWatch != 0) {
            s_endSignalBeforeWatch = 0;
            noteEndSignal(SIGTERM);
        }
    }
    hookSessionManager();
}

void SessionEndWatch::hookSessionManager() {
    // A watch set up before the application exists leaves this to the next
    // watch made once it does.
    if (s_sessionManagerHooked)
        return;
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        s_sessionManagerHooked = true;
        m_hookedSessionManager = true;
        QObject::connect(application, &QGuiApplication::commitDataRequest, m_context.get(),
                         [](QSessionManager& manager) {
                             bool ended = false;
                             runGuarded([&] { ended = unloadAllForms(); });
                             if (!ended)
                                 manager.cancel();
                         });
    }
}

SessionEndWatch::~SessionEndWatch() {
    if (m_hookedSessionManager)
        s_sessionManagerHooked = false;
    if (!m_active)
        return;
    s_watching = false;
    if (m_pipe[0] == -1)
        return;
    ::sigaction(SIGTERM, &m_oldTerm, nullptr);
    ::sigaction(SIGHUP, &m_oldHangUp, nullptr);
    s_signalPipe = -1;
    // The pipe may be full of signals; then the watcher is awake anyway and
    // reads on until it finds the stop.
    while (::write(m_pipe[1], &StopByte, 1) != 1 && errno == EAGAIN)
        std::this_thread::yield();
    m_watcher.join();
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
    // An end noted but no longer acted on here (its queued unload goes with
    // m_context) must not leave later waits ending at once.
    win32::processEndRequested().reset();
}

void SessionEndWatch::watchSignals() {
    for (;;) {
        pollfd readable{m_pipe[0], POLLIN, 0};
        if (::poll(&readable, 1, -1) < 0 && errno != EINTR)
            return;
        char bytes[16];
        bool signalled = false;
        bool stopping = false;
        ssize_t count = 0;
        while ((count = ::read(m_pipe[0], bytes, sizeof bytes)) > 0) {
            for (ssize_t i = 0; i < count; ++i)
                (bytes[i] == StopByte ? stopping : signalled) = true;
        }
        if (signalled) {
            // First, for a thread that waits without handling messages; then
            // the unload, which needs the GUI thread's event loop.
            win32::processEndRequested().set();
            QMetaObject::invokeMethod(m_context.get(), &endForSignal, Qt::QueuedConnection);
        }
        if (stopping)
            return;
    }
}

} // namespace forms
