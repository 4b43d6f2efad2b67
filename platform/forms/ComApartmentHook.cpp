#include "platform/forms/ComApartmentHook.h"

#include "platform/com/Apartment.h"
#include "platform/forms/UnhandledError.h"
#include "platform/win32/SpinWait.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <chrono>

namespace forms {

namespace {

using Clock = std::chrono::steady_clock;

// One posted pump at a time: a call queued while one is pending is run by it.
std::atomic<bool> s_pumpPosted{false};
// When the pump pending was posted (its first call queued); 0: not known.
std::atomic<Clock::rep> s_pumpPostedAt{0};
// Set while a run of calls looks for the next call itself: one queued then
// needs no posted pump.
std::atomic<bool> s_awaitingCalls{false};

// A thread that hands the GUI thread one call after another (the link control
// gives it each received message that way) queues its next call a few
// microseconds after the last one returned. Waiting that long for it spares
// a sleep and a wake-up of the event loop per call, which cost more than the
// call itself. Only while calls do follow each other that quickly: a lone
// call goes straight back to the event loop.
constexpr auto kNextCallWait = std::chrono::microseconds(100);
// A run of calls gives way to input, paints and timers after this long.
constexpr auto kCallRunSlice = std::chrono::milliseconds(5);

// GUI thread only.
win32::HandOverRun s_nextCalls{kNextCallWait};
Clock::time_point s_lastRunEnd;

// Whether the next call came; looks for it a moment when calls follow each
// other, and learns from what it finds.
bool nextCallCame()
{
    if (!s_nextCalls.shouldSpin()) {
        if (!CoHasIncomingCalls())
            return false; // the next pump tells how long it took
        s_nextCalls.slept({});
        return true;
    }
    const auto began = Clock::now();
    s_awaitingCalls = true;
    const bool came = win32::spinUntil(&CoHasIncomingCalls, kNextCallWait);
    s_awaitingCalls = false;
    s_nextCalls.looked(came, Clock::now() - began);
    // A call queued after the last look, while the flag still stood, posted
    // no pump: it is run here.
    return came || CoHasIncomingCalls();
}

void pumpCallRun()
{
    const auto sliceEnd = Clock::now() + kCallRunSlice;
    // A call queued while calls run posts a pump of its own: one that opens a
    // modal dialog leaves the dialog's loop to run what comes meanwhile, and
    // what a run that ends its slice leaves waits behind the events now due.
    while (CoPumpIncomingCalls() > 0 && Clock::now() < sliceEnd) {
        if (!nextCallCame())
            return;
    }
}

void pumpApartment()
{
    // Cleared first: a call queued from now on posts a pump of its own, unless
    // this run takes it.
    s_pumpPosted = false;
    // How long after the last run its next call came: calls that follow each
    // other closely are looked for in this run.
    if (const Clock::rep postedAt = s_pumpPostedAt.exchange(0); postedAt != 0)
        s_nextCalls.slept(Clock::time_point(Clock::duration(postedAt)) - s_lastRunEnd);
    else
        s_nextCalls.interrupt();
    runGuarded(&pumpCallRun);
    s_lastRunEnd = Clock::now();
}

void wakeGuiThread()
{
    if (s_awaitingCalls || s_pumpPosted.exchange(true))
        return;
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        s_pumpPosted = false;
        return;
    }
    s_pumpPostedAt = Clock::now().time_since_epoch().count();
    QMetaObject::invokeMethod(application, &pumpApartment, Qt::QueuedConnection);
}

} // namespace

void installApartmentHook()
{
    s_pumpPosted = false;
    CoSetIncomingCallHook(&wakeGuiThread);
    // Calls queued before the hook was there.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, &pumpApartment, Qt::QueuedConnection);
}

void removeApartmentHook()
{
    CoSetIncomingCallHook({});
}

void resetApartmentHookForTesting()
{
    s_pumpPosted = false;
    s_awaitingCalls = false;
}

} // namespace forms
