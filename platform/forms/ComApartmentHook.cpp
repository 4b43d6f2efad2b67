#include "platform/forms/ComApartmentHook.h"

#include "platform/com/Apartment.h"
#include "platform/forms/UnhandledError.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>

namespace forms {

namespace {

// One posted pump at a time: a call queued while one is pending is run by it.
std::atomic<bool> s_pumpPosted{false};

// Runs the calls queued when it begins, and goes straight back to the event
// loop: a call queued meanwhile posts a pump of its own, so input, paints and
// timers take their turn between the two. A burst of received messages comes
// in few calls (the link control hands them over in batches), so waiting
// here for a next call would only hold the loop.
void pumpApartment()
{
    // Cleared first: a call queued from now on posts a pump of its own.
    s_pumpPosted = false;
    runGuarded([] { CoPumpIncomingCalls(); });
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

void resetApartmentHookForTesting()
{
    s_pumpPosted = false;
}

} // namespace forms
