#pragma once

// The slot that one thread waits on inside waitForAny, and the wake-ups owed
// to such slots. Internal to platform/win32 (WaitableObject.h).
//
// A slot is claimed once: by the first of the waited objects that is
// signalled for it, which is taken for the waiter at that moment under the
// object's own lock, or by the waiter itself when its time runs out. So a
// woken waiter finds its object already taken and never has to queue for the
// lock of the thread that woke it.
//
// The slot lives on the waiting thread's stack; it may be woken after the
// waiter has gone (see futexWakeOne). Before it sleeps, a waiter spins for up
// to a few microseconds, bounded by its deadline, in case the claim comes soon.

#include "platform/win32/Futex.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace win32::detail {

class ParkingSlot {
public:
    // The claim of a slot that no object has claimed yet (its waiter awake,
    // or asleep and to be woken), and of one whose waiter's time ran out;
    // every other claim is the position of an object.
    static constexpr std::uint32_t Unclaimed = 0xFFFF'FFFF;
    static constexpr std::uint32_t UnclaimedAsleep = 0xFFFF'FFFE;
    static constexpr std::uint32_t TimedOut = 0xFFFF'FFFD;

    enum class Claim {
        Refused,       // claimed before, or timed out
        Claimed,       // its waiter is awake and will find the claim
        ClaimedAsleep, // its waiter sleeps: wake it
    };

    ParkingSlot() = default;
    ParkingSlot(const ParkingSlot&) = delete;
    ParkingSlot& operator=(const ParkingSlot&) = delete;

    // Claims the slot for the object at position, if no one has.
    Claim claim(std::uint32_t position);
    bool isClaimed() const;

    // Sleeps until the slot is claimed, or until deadline (none: for ever), when
    // the waiter claims it as TimedOut unless an object came first. Returns the claim.
    std::uint32_t park(const Deadline* deadline);

    // What a wake-up of this slot needs: only its address.
    const void* word() const { return &m_claim; }
    static void wake(const void* word);

private:
    // True once claimed, false once until has passed.
    bool spinUntilClaimed(Deadline until) const;
    // The rest of park, without spinning.
    std::uint32_t sleep(const Deadline* deadline);

    std::atomic<std::uint32_t> m_claim{Unclaimed};
};

// Wake-ups owed to claimed slots, sent when it is told or when it goes; a few
// are kept without allocating; one that does not fit is sent at once.
class PendingWakeUps {
public:
    PendingWakeUps() = default;
    PendingWakeUps(const PendingWakeUps&) = delete;
    PendingWakeUps& operator=(const PendingWakeUps&) = delete;
    ~PendingWakeUps() { sendAll(); }

    bool isEmpty() const { return m_count == 0; }
    void add(const void* word);
    // Hands every wake-up kept here over to other.
    void moveTo(PendingWakeUps& other);
    void sendAll();

private:
    static constexpr std::size_t Capacity = 8;
    std::array<const void*, Capacity> m_words{};
    std::size_t m_count = 0;
};

} // namespace win32::detail
