/*
 * Puts threads to sleep on a 32-bit word and wakes them through the raw Linux futex system call,
 * and helps callers that spin first. What the word's values mean is up to the caller.
 */
#include "platform/win32/Futex.h"

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace win32::detail {

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
                  std::atomic<std::uint32_t>::is_always_lock_free,
              "a futex word is a plain 32-bit integer");

namespace {

// steady_clock is CLOCK_MONOTONIC, the clock FUTEX_WAIT_BITSET measures by.
timespec monotonicTimespec(Deadline deadline) {
    const auto since = deadline.time_since_epoch();
    // Rounding down keeps the nanoseconds within 0..999999999 even for a negative time: -0.5 s
    // becomes -1 s and 500000000 ns.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds);
    return {static_cast<std::time_t>(seconds.count()), static_cast<long>(nanoseconds.count())};
}

} // namespace

bool futexWait(const std::atomic<std::uint32_t>& word, std::uint32_t expected,
               const Deadline* deadline) {
    const timespec at = deadline ? monotonicTimespec(*deadline) : timespec{};
    const long result = syscall(SYS_futex, &word, FUTEX_WAIT_BITSET | FUTEX_PRIVATE_FLAG, expected,
                                deadline ? &at : nullptr, nullptr, FUTEX_BITSET_MATCH_ANY);
    // A word that no longer holds expected (EAGAIN) or a signal (EINTR) also returns true, so the
    // caller must check the word again.
    return result == 0 || errno != ETIMEDOUT;
}

void futexWakeOne(const void* word) {
    syscall(SYS_futex, word, FUTEX_WAKE | FUTEX_PRIVATE_FLAG, 1, nullptr, nullptr, 0);
}

#if defined(__x86_64__) || defined(__i386__)
void cpuRelax() {
    __builtin_ia32_pause();
}
#else
void cpuRelax() {}
#endif

// Worked out once, on the first call; a failed query counts as a single processor.
bool canSpin() {
    static const bool several = [] {
        cpu_set_t cpus;
        return sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 1;
    }();
    return several;
}

} // namespace win32::detail
