#include "platform/forms/SessionEnd.h"

#include "platform/forms/Form.h"
#include "platform/forms/UnhandledError.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <algorithm>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace forms {

namespace {

// The write end of the watch's pipe, for the signal handler.
volatile std::sig_atomic_t s_signalPipe = -1;
bool s_watching = false;
bool s_endingUnattended = false;

void noteEndSignal(int) {
    const char byte = 1;
    // Nothing can be done about a full pipe: an end is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(s_signalPipe, &byte, 1);
}

} // namespace

bool isEndingUnattended() {
    return s_endingUnattended;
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
    if (s_watching)
        return;
    s_watching = true;
    m_active = true;
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        s_signalPipe = m_pipe[1];
        m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_context.get(), [this] {
            char bytes[16];
            while (::read(m_pipe[0], bytes, sizeof bytes) > 0) {
            }
            // A form that refuses keeps the program running, and its boxes
            // are shown again.
            const bool alreadyEnding = std::exchange(s_endingUnattended, true);
            runGuarded([] { unloadAllForms(); });
            s_endingUnattended = alreadyEnding;
        });
        struct sigaction action {};
        action.sa_handler = &noteEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, &m_oldTerm);
        ::sigaction(SIGHUP, &action, &m_oldHangUp);
    }
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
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
    if (!m_active)
        return;
    s_watching = false;
    if (m_pipe[0] == -1)
        return;
    ::sigaction(SIGTERM, &m_oldTerm, nullptr);
    ::sigaction(SIGHUP, &m_oldHangUp, nullptr);
    s_signalPipe = -1;
    m_notifier.reset();
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

} // namespace forms
