#pragma once

// The calling thread's system-wide id, as the trace lines of the link
// control's threads print it.

#include "platform/win32/WinTypes.h"

#include <unistd.h>

namespace linkctl {

inline DWORD currentThreadId() {
    return static_cast<DWORD>(::gettid());
}

} // namespace linkctl
