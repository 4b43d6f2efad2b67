#pragma once

// Interlocked operations on a 32-bit counter: each returns the value it left
// (increment, decrement) or found (exchange, compare-exchange), as Windows does.

#include "platform/win32/WinTypes.h"

#include <atomic>

namespace win32 {

inline LONG InterlockedIncrement(std::atomic<LONG>& value) { return ++value; }
inline LONG InterlockedDecrement(std::atomic<LONG>& value) { return --value; }
inline LONG InterlockedExchange(std::atomic<LONG>& value, LONG newValue)
{
    return value.exchange(newValue);
}
inline LONG InterlockedCompareExchange(std::atomic<LONG>& value, LONG newValue, LONG comparand)
{
    value.compare_exchange_strong(comparand, newValue);
    return comparand;
}

} // namespace win32
