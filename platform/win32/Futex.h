#pragma once

// The futex calls that the waits of platform/win32 sleep and wake with.
// Internal to platform/win32.

#include <atomic>
#include <chrono>
#include <cstdint>

namespace win32::detail {

using Deadline = std::chrono::steady_clock::time_point;

// Sleeps while word holds expected, until woken or until deadline (none: for
// ever). May return for nothing; false only when the deadline has passed.
bool futexWait(const std::atomic<std::uint32_t>& word, std::uint32_t expected,
               const Deadline* deadline);

// Wakes one thread asleep on the word at this address. The address is only a
// key: waking memory that has been freed or reused since is at most a
// spurious wake-up for whoever sleeps there now, which every futex sleeper
// absorbs.
void futexWakeOne(const void* word);

// Pauses the spinning thread for a moment, to spare the core it shares.
void cpuRelax();

// Whether spinning can ever help: not on a single processor, where the thread
// that would end the spin cannot run meanwhile.
bool canSpin();

} // namespace win32::detail
