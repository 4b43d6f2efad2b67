#include "platform/win32/WaitableObject.h"

#include <array>
#include <atomic>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <memory>

namespace win32 {

namespace detail {

// One waiter listed with one object. It lives in the waiter's frame and is
// linked into the object's list under the object's lock.
struct WaitListing {
    ParkingSlot* slot = nullptr;
    std::uint32_t position = 0;
    WaitListing* previous = nullptr;
    WaitListing* next = nullptr;
    // Cleared under the object's lock by whoever unlists it. An object that
    // unlists it for a signal touches it no more afterwards, so a waiter that
    // finds it cleared leaves without taking that lock.
    std::atomic<bool> listed{false};
};

} // namespace detail

using detail::ParkingSlot;
using detail::WaitListing;

namespace {

// The innermost DeferredWakeUps of the thread, if any. A plain pointer, so that
// signals sent while the thread's other thread_local objects are destroyed
// find nothing destroyed here.
thread_local DeferredWakeUps* t_deferredWakeUps = nullptr;

// A wait on up to this many objects keeps its listings in its own frame.
constexpr std::size_t InlineListings = 8;

} // namespace

WaitableObject::~WaitableObject() {
    // Taken even though there is nothing to change: the thread that signalled
    // this object may still be on its way out of the lock, and must be out
    // before the lock goes.
    std::lock_guard guard(m_lock);
    // A waiter still listed here would be claimed through a destroyed object.
    assert(!m_firstWaiter && "an object destroyed while a thread waits on it");
}

WaitResult WaitableObject::wait(DWORD timeoutMs) {
    WaitableObject* const self = this;
    return waitForAny(std::span(&self, 1), timeoutMs);
}

bool WaitableObject::tryTakeLocked() {
    if (!isSignaledLocked())
        return false;
    takeLocked();
    return true;
}

void WaitableObject::listLocked(WaitListing& listing) {
    listing.previous = m_lastWaiter;
    listing.next = nullptr;
    (m_lastWaiter ? m_lastWaiter->next : m_firstWaiter) = &listing;
    m_lastWaiter = &listing;
    listing.listed.store(true, std::memory_order_relaxed);
}

void WaitableObject::unlistLocked(WaitListing& listing) {
    (listing.previous ? listing.previous->next : m_firstWaiter) = listing.next;
    (listing.next ? listing.next->previous : m_lastWaiter) = listing.previous;
    // Last: from here on the listing may be gone.
    listing.listed.store(false, std::memory_order_release);
}

WaitableObject::SignalGuard::SignalGuard(WaitableObject& object)
    : m_object(object) {
    m_object.m_lock.lock();
}

WaitableObject::SignalGuard::~SignalGuard() {
    // The object may be gone once its lock is released, if a waiter it
    // satisfied destroys it at once: nothing below touches it.
    m_object.m_lock.unlock();
    if (m_wakeUps.isEmpty())
        return;
    if (DeferredWakeUps* const deferred = t_deferredWakeUps)
        m_wakeUps.moveTo(deferred->m_wakeUps);
    else
        m_wakeUps.sendAll();
}

void WaitableObject::SignalGuard::handOverToWaiters() {
    WaitableObject& object = m_object;
    while (object.m_firstWaiter && object.isSignaledLocked()) {
        WaitListing& listing = *object.m_firstWaiter;
        ParkingSlot& slot = *listing.slot;
        // A slot that is claimed already (by another of its objects, or by its
        // own time-out) leaves the list all the same: it waits here no more.
        const ParkingSlot::Claim claim = slot.claim(listing.position);
        if (claim != ParkingSlot::Claim::Refused)
            object.takeLocked();
        const void* const word = slot.word();
        object.unlistLocked(listing);
        if (claim == ParkingSlot::Claim::ClaimedAsleep)
            m_wakeUps.add(word);
    }
}

DeferredWakeUps::DeferredWakeUps()
    : m_outer(t_deferredWakeUps) {
    t_deferredWakeUps = this;
}

DeferredWakeUps::~DeferredWakeUps() {
    t_deferredWakeUps = m_outer;
    // An outer scope stands for a lock that is still held.
    if (m_outer)
        m_wakeUps.moveTo(m_outer->m_wakeUps);
    else
        m_wakeUps.sendAll();
}

WaitResult waitForAny(std::span<WaitableObject* const> objects, DWORD timeoutMs,
                      std::size_t* signaledIndex) {
    const auto signaled = [signaledIndex](std::size_t position) {
        if (signaledIndex)
            *signaledIndex = position;
        return WaitResult::Signaled;
    };

    if (timeoutMs == 0 || objects.empty()) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            std::lock_guard guard(objects[i]->m_lock);
            if (objects[i]->tryTakeLocked())
                return signaled(i);
        }
        return WaitResult::TimedOut;
    }
    // Its wake-ups held back, another thread could wait for this one for ever.
    assert(!t_deferredWakeUps && "no blocking wait while wake-ups are deferred");

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    ParkingSlot slot;

    // The slot's listings, one per object, unlisted on every way out. A listing
    // that an object unlisted for a signal needs no lock to leave.
    struct Listings {
        std::span<WaitableObject* const> objects;
        std::array<WaitListing, InlineListings> inPlace;
        std::unique_ptr<WaitListing[]> onHeap;
        std::span<WaitListing> all;
        std::size_t listed = 0;

        explicit Listings(std::span<WaitableObject* const> waited)
            : objects(waited) {
            if (waited.size() <= InlineListings) {
                all = std::span(inPlace).first(waited.size());
                return;
            }
            onHeap = std::make_unique<WaitListing[]>(waited.size());
            all = std::span(onHeap.get(), waited.size());
        }
        Listings(const Listings&) = delete;
        Listings& operator=(const Listings&) = delete;

        ~Listings() {
            for (std::size_t i = 0; i < listed; ++i) {
                if (!all[i].listed.load(std::memory_order_acquire))
                    continue;
                std::lock_guard guard(objects[i]->m_lock);
                if (all[i].listed.load(std::memory_order_relaxed))
                    objects[i]->unlistLocked(all[i]);
            }
        }
    } listings(objects);

    // One object, and one lock, at a time: an object signalled behind this
    // pass claims the slot through its listing, one signalled ahead of it is
    // found here.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        WaitableObject& object = *objects[i];
        const auto position = static_cast<std::uint32_t>(i);
        std::lock_guard guard(object.m_lock);
        if (object.isSignaledLocked()) {
            if (slot.claim(position) != ParkingSlot::Claim::Refused)
                object.takeLocked();
            break;
        }
        if (slot.isClaimed())
            break;
        WaitListing& listing = listings.all[i];
        listing.slot = &slot;
        listing.position = position;
        object.listLocked(listing);
        listings.listed = i + 1;
    }

    const std::uint32_t claim = slot.park(timeoutMs == INFINITE ? nullptr : &deadline);
    if (claim == ParkingSlot::TimedOut)
        return WaitResult::TimedOut;
    return signaled(claim);
}

} // namespace win32
