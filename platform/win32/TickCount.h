#pragma once

#include "platform/win32/WinTypes.h"

namespace win32 {

// Milliseconds since the system started, wrapping to 0 after 2^32 ms (49.7 days).
DWORD GetTickCount();

} // namespace win32
