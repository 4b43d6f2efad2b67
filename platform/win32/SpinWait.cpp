/*
 * Allows spinning only when both the processor check and a process-wide switch permit it.
 */
#include "platform/win32/SpinWait.h"

#include <atomic>

namespace win32 {

namespace {

std::atomic<bool> s_handOverSpinEnabled{true};

} // namespace

bool handOverSpinAllowed() {
    return detail::canSpin() && s_handOverSpinEnabled.load(std::memory_order_relaxed);
}

void setHandOverSpinAllowed(bool allowed) {
    // Relaxed suffices, as the flag publishes no other data.
    s_handOverSpinEnabled.store(allowed, std::memory_order_relaxed);
}

} // namespace win32
