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

void pumpApartment()
{
    // Cleared before pumping: a call queued from now on posts a pump of its own.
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

} // namespace forms
