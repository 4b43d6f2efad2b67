/*
 * Turns win32 message box requests into MsgBox calls that run on the application object's thread.
 * A caller already on that thread gets its box directly; another thread shares a Handover with a
 * queued call, and the state in it, guarded by its mutex, settles whether the box is shown or
 * given up. unansweredResult supplies the result wherever no box could be answered.
 */
#include "platform/forms/QtMessageBoxPresenter.h"

#include "platform/forms/UnhandledError.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>

namespace forms {

namespace {

// One request on its way to the GUI thread and back.
struct Handover {
    // Waiting goes to Taken and then Answered by the queued call, or to Withdrawn by the asking
    // thread. Once Taken, the request can no longer be withdrawn.
    enum class State { Waiting, Taken, Answered, Withdrawn };
    std::mutex mutex;
    std::condition_variable changed;
    State state = State::Waiting;
    int answer = 0;
};

int showOnGuiThread(const win32::MessageBoxRequest& request)
{
    // This value stands if the guarded call ends before it assigns an answer.
    int answer = unansweredResult(request.type);
    runGuarded([&] { answer = static_cast<int>(MsgBox(toMsgBoxRequest(request))); });
    return answer;
}

} // namespace

MsgBoxRequest toMsgBoxRequest(const win32::MessageBoxRequest& request)
{
    MsgBoxRequest box;
    box.prompt = QString::fromUtf8(request.text);
    box.title = request.caption.empty() ? QStringLiteral("Error") : QString::fromUtf8(request.caption);
    box.buttons = static_cast<MsgBoxButtons>(request.type & win32::MB_TYPEMASK);
    switch (request.type & win32::MB_ICONMASK) {
    case win32::MB_ICONERROR:
        box.icon = MsgBoxIcon::Critical;
        break;
    case win32::MB_ICONQUESTION:
        box.icon = MsgBoxIcon::Question;
        break;
    case win32::MB_ICONWARNING:
        box.icon = MsgBoxIcon::Exclamation;
        break;
    case win32::MB_ICONINFORMATION:
        box.icon = MsgBoxIcon::Information;
        break;
    default:
        box.icon = MsgBoxIcon::None;
        break;
    }
    if ((request.type & (win32::MB_SYSTEMMODAL | win32::MB_TASKMODAL)) != 0)
        box.modality = MsgBoxModality::System;
    // The mask can leave values above the six known button sets, such as 6; these become a plain
    // OK box, matching the IDOK that unansweredResult gives for them.
    if (box.buttons > MsgBoxButtons::RetryCancel)
        box.buttons = MsgBoxButtons::OkOnly;
    return box;
}

int unansweredResult(UINT type)
{
    // Rows follow the button set, columns the default button. Shorter sets repeat their last
    // button, so a default beyond it still finds an answer.
    static constexpr int answers[][3] = {
        {win32::IDOK, win32::IDOK, win32::IDOK},                 // OK
        {win32::IDOK, win32::IDCANCEL, win32::IDCANCEL},         // OK, Cancel
        {win32::IDABORT, win32::IDRETRY, win32::IDIGNORE},       // Abort, Retry, Ignore
        {win32::IDYES, win32::IDNO, win32::IDCANCEL},            // Yes, No, Cancel
        {win32::IDYES, win32::IDNO, win32::IDNO},                // Yes, No
        {win32::IDRETRY, win32::IDCANCEL, win32::IDCANCEL},      // Retry, Cancel
    };
    const UINT buttons = type & win32::MB_TYPEMASK;
    // For example, type 0x104 gives set 4 (Yes, No) and button 1, hence IDNO.
    const UINT button = (type & win32::MB_DEFMASK) >> 8;
    if (buttons > 5 || button > 2)
        return win32::IDOK;
    return answers[buttons][button];
}

QtMessageBoxPresenter::QtMessageBoxPresenter(std::chrono::milliseconds pickUpTime)
    : m_pickUpTime(pickUpTime)
{
}

int QtMessageBoxPresenter::present(const win32::MessageBoxRequest& request)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return unansweredResult(request.type);
    // Queueing here would make the thread wait for a call that only it can run.
    if (QThread::currentThread() == application->thread())
        return showOnGuiThread(request);

    // Shared ownership, and the request captured by copy, let the queued call run even after the
    // asking thread has given up and returned.
    auto handover = std::make_shared<Handover>();
    QMetaObject::invokeMethod(
        application,
        [handover, request] {
            {
                // The lock is released before the box opens, because the asking thread needs the
                // mutex to come out of its timed wait.
                const std::lock_guard lock(handover->mutex);
                if (handover->state == Handover::State::Withdrawn)
                    return;
                handover->state = Handover::State::Taken;
            }
            const int answer = showOnGuiThread(request);
            {
                const std::lock_guard lock(handover->mutex);
                handover->answer = answer;
                handover->state = Handover::State::Answered;
            }
            handover->changed.notify_all();
        },
        Qt::QueuedConnection);

    std::unique_lock lock(handover->mutex);
    // Taken is set without a notification: while the box stays open, this wait runs to its time
    // limit, then checks the state once more and finds the request picked up.
    const bool taken = handover->changed.wait_for(lock, m_pickUpTime, [&] {
        return handover->state != Handover::State::Waiting;
    });
    if (!taken) {
        // Set under the lock, so a queued call that runs later sees it and shows nothing.
        handover->state = Handover::State::Withdrawn;
        std::fprintf(stderr, "%s: %s\n", request.caption.empty() ? "Error" : request.caption.c_str(),
                     request.text.c_str());
        return unansweredResult(request.type);
    }
    // No time limit here: the user may take as long as they like over an open box.
    handover->changed.wait(lock, [&] { return handover->state == Handover::State::Answered; });
    return handover->answer;
}

void QtMessageBoxPresenter::presentWithoutWaiting(const win32::MessageBoxRequest& request,
                                                  AnswerHandler answered)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        // Here the handler runs on the calling thread before this function returns; otherwise it
        // runs on the application's thread once the box has closed.
        if (answered)
            answered(unansweredResult(request.type));
        return;
    }
    QMetaObject::invokeMethod(
        application,
        [request, answered = std::move(answered)] {
            const int answer = showOnGuiThread(request);
            if (answered)
                answered(answer);
        },
        Qt::QueuedConnection);
}

void installQtMessageBoxPresenter()
{
    win32::setMessageBoxPresenter(std::make_shared<QtMessageBoxPresenter>());
}

} // namespace forms
