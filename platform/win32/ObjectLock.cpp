#include "platform/win32/ObjectLock.h"

#include "platform/win32/Futex.h"

namespace win32::detail {

namespace {
// About a microsecond or two: several times the longest hold.
constexpr int SpinsBeforeSleep = 100;
} // namespace

void ObjectLock::lockContended() {
    if (canSpin()) {
        for (int i = 0; i < SpinsBeforeSleep; ++i) {
            cpuRelax();
            std::uint32_t expected = Free;
            if (m_state.load(std::memory_order_relaxed) == Free &&
                m_state.compare_exchange_weak(expected, Taken, std::memory_order_acquire,
                                              std::memory_order_relaxed))
                return;
        }
    }
    // Marked as slept on, so that the unlock wakes a sleeper; a thread that
    // takes the lock this way keeps the mark, which costs at most one needless
    // wake-up.
    while (m_state.exchange(TakenWithSleepers, std::memory_order_acquire) != Free)
        futexWait(m_state, TakenWithSleepers, nullptr);
}

void ObjectLock::wakeOne(const void* word) {
    futexWakeOne(word);
}

} // namespace win32::detail
