#include "platform/forms/ComApartmentHook.h"

#include "platform/com/Apartment.h"
#include "platform/forms/UnhandledError.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace forms {

namespace {

// One posted pump at a time: a call queued while one is pending is run by it.
std::atomic<bool> s_pumpPosted{false};

// How many pumps are running calls: more than one when a call's handler runs
// a modal loop, which pumps too.
int s_pumpsRunningCalls = 0;

struct CallsEndWork {
    const void* owner;
    std::function<void()> work;
};

std::vector<CallsEndWork>& callsEndWork()
{
    static std::vector<CallsEndWork> work;
    return work;
}

// One at a time from the front, so that an owner that a piece of work drops
// finds its own work gone and not run later.
void runCallsEndWork()
{
    std::vector<CallsEndWork>& pending = callsEndWork();
    while (!pending.empty()) {
        const std::function<void()> work = std::move(pending.front().work);
        pending.erase(pending.begin());
        runGuarded(work);
    }
}

// Runs the calls queued when it begins, and goes straight back to the event
// loop: a call queued meanwhile posts a pump of its own, so input, paints and
// timers take their turn between the two. A burst of received messages comes
// in few calls (the link control hands them over in batches), so waiting
// here for a next call would only hold the loop.
void pumpApartment()
{
    // Cleared first: a call queued from now on posts a pump of its own.
    s_pumpPosted = false;
    ++s_pumpsRunningCalls;
    runGuarded([] { CoPumpIncomingCalls(); });
    --s_pumpsRunningCalls;
    runCallsEndWork();
}

void wakeGuiThread()
{
    if (s_pumpPosted.exchange(true))
        return;
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        s_pumpPosted = false;
        return;
    }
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

bool runWhenApartmentCallsEnd(const void* owner, std::function<void()> work)
{
    if (s_pumpsRunningCalls == 0)
        return false;
    std::vector<CallsEndWork>& pending = callsEndWork();
    if (std::ranges::none_of(pending, [owner](const CallsEndWork& w) { return w.owner == owner; }))
        pending.push_back({owner, std::move(work)});
    return true;
}

void dropApartmentCallsEndWork(const void* owner)
{
    std::erase_if(callsEndWork(), [owner](const CallsEndWork& w) { return w.owner == owner; });
}

void resetApartmentHookForTesting()
{
    s_pumpPosted = false;
    s_pumpsRunningCalls = 0;
    callsEndWork().clear();
}

} // namespace forms
