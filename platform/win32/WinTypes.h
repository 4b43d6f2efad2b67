#pragma once

// The fixed-size integer types that the Windows interfaces are written in.
// Kept so code that stands in for those interfaces reads as their callers expect.

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using UINT = unsigned int;

// A wait without a time-out.
inline constexpr DWORD INFINITE = 0xFFFFFFFFu;
