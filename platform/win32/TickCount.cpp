#include "platform/win32/TickCount.h"

#include <ctime>

namespace win32 {

DWORD GetTickCount() {
    // CLOCK_BOOTTIME keeps counting while the machine sleeps, as the Windows
    // tick count does; CLOCK_MONOTONIC is there on every kernel.
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        clock_gettime(CLOCK_MONOTONIC, &now);
    const auto milliseconds = static_cast<unsigned long long>(now.tv_sec) * 1000u +
                              static_cast<unsigned long long>(now.tv_nsec) / 1000000u;
    // Keeping the low 32 bits is the wrap-around after 49.7 days.
    return static_cast<DWORD>(milliseconds);
}

} // namespace win32
