#include "platform/win32/ParkingSlot.h"

#include "platform/win32/Futex.h"

#include <algorithm>

namespace win32::detail {

namespace {

// How long a waiter may look for its claim before it sleeps. Between threads
// that are both running, a hand-over takes well under a microsecond; a sleep
// and the wake-up that ends it cost a few microseconds of system time on bare
// metal and tens of them on a virtual machine that halts idle processors. A
// spin of about the cost of a wake-up never wastes much more than that cost,
// and it keeps a busy exchange between two threads (a marshalled call and its
// reply, a stream of queued messages) from sleeping at every step.
constexpr std::chrono::nanoseconds MaxSpin = std::chrono::microseconds(20);
constexpr std::chrono::nanoseconds MinSpin = std::chrono::microseconds(1);

// Checks of the claim between two looks at the clock.
constexpr int ChecksPerClockRead = 32;

// How long this thread spins. A wait that slept although a longer spin would
// have ended it sets twice its length; one that outlasted any spin halves it.
// So a thread whose waits are longer than spinning is worth, such as one
// waiting for a thread that sleeps in an event loop, soon stops spinning for
// nothing, and one whose waits turn short spins again.
thread_local std::chrono::nanoseconds t_spin = MaxSpin;

void learnFromSleep(std::chrono::nanoseconds took) {
    if (took <= MaxSpin)
        t_spin = std::clamp(2 * took, MinSpin, MaxSpin);
    else
        t_spin = std::max(MinSpin, t_spin / 2);
}

bool isUnclaimed(std::uint32_t claim) {
    return claim == ParkingSlot::Unclaimed || claim == ParkingSlot::UnclaimedAsleep;
}

} // namespace

ParkingSlot::Claim ParkingSlot::claim(std::uint32_t position) {
    std::uint32_t current = m_claim.load(std::memory_order_relaxed);
    while (isUnclaimed(current)) {
        if (m_claim.compare_exchange_weak(current, position, std::memory_order_acq_rel,
                                          std::memory_order_relaxed))
            return current == UnclaimedAsleep ? Claim::ClaimedAsleep : Claim::Claimed;
    }
    return Claim::Refused;
}

bool ParkingSlot::isClaimed() const {
    return !isUnclaimed(m_claim.load(std::memory_order_acquire));
}

bool ParkingSlot::spinUntilClaimed(Deadline until) const {
    do {
        for (int i = 0; i < ChecksPerClockRead; ++i) {
            if (m_claim.load(std::memory_order_relaxed) != Unclaimed)
                return true;
            cpuRelax();
        }
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

std::uint32_t ParkingSlot::park(const Deadline* deadline) {
    if (!canSpin())
        return sleep(deadline);
    const auto start = std::chrono::steady_clock::now();
    const Deadline spinEnd = deadline ? std::min(*deadline, start + t_spin) : start + t_spin;
    if (spinUntilClaimed(spinEnd))
        return m_claim.load(std::memory_order_acquire);
    const std::uint32_t claim = sleep(deadline);
    learnFromSleep(std::chrono::steady_clock::now() - start);
    return claim;
}

std::uint32_t ParkingSlot::sleep(const Deadline* deadline) {
    // Marked asleep first, so that only a claim that may find the waiter
    // asleep pays for a wake-up; one found in the spin costs none.
    std::uint32_t claim = Unclaimed;
    if (m_claim.compare_exchange_strong(claim, UnclaimedAsleep, std::memory_order_acq_rel,
                                        std::memory_order_acquire))
        claim = UnclaimedAsleep;
    while (claim == UnclaimedAsleep) {
        // Returns at once when the claim changed meanwhile; may also return
        // for nothing, which the loop absorbs.
        const bool deadlinePassed = !futexWait(m_claim, UnclaimedAsleep, deadline);
        claim = m_claim.load(std::memory_order_acquire);
        if (deadlinePassed && claim == UnclaimedAsleep &&
            m_claim.compare_exchange_strong(claim, TimedOut, std::memory_order_acq_rel,
                                            std::memory_order_acquire))
            return TimedOut;
    }
    return claim; // a claim that raced with the time-out counts too
}

void ParkingSlot::wake(const void* word) {
    futexWakeOne(word);
}

void PendingWakeUps::add(const void* word) {
    if (m_count == Capacity) {
        ParkingSlot::wake(word);
        return;
    }
    m_words[m_count++] = word;
}

void PendingWakeUps::moveTo(PendingWakeUps& other) {
    for (std::size_t i = 0; i < m_count; ++i)
        other.add(m_words[i]);
    m_count = 0;
}

void PendingWakeUps::sendAll() {
    for (std::size_t i = 0; i < m_count; ++i)
        ParkingSlot::wake(m_words[i]);
    m_count = 0;
}

} // namespace win32::detail
