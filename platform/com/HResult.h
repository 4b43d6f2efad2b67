#pragma once

// HRESULT, the result of every COM call: negative for failure, 0 or positive for
// success. The codes keep their Windows numbers, so a number a caller reports or
// tests (the desk tests E_FAIL) means what it means on Windows.

#include "platform/win32/WinTypes.h"

#include <cstdint>

using HRESULT = std::int32_t;

constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

namespace com {
constexpr HRESULT hresult(std::uint32_t bits) {
    return static_cast<HRESULT>(bits);
}
} // namespace com

// A Windows system error code (winerror.h, ERROR_*) as an HRESULT.
constexpr HRESULT HRESULT_FROM_WIN32(LONG error) {
    if (error <= 0)
        return error;
    return com::hresult((static_cast<std::uint32_t>(error) & 0xFFFFu) | 0x80070000u);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;

inline constexpr HRESULT E_NOTIMPL = com::hresult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = com::hresult(0x80004002);
inline constexpr HRESULT E_POINTER = com::hresult(0x80004003);
inline constexpr HRESULT E_FAIL = com::hresult(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = com::hresult(0x8000FFFF);
inline constexpr HRESULT E_OUTOFMEMORY = com::hresult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = com::hresult(0x80070057);
inline constexpr HRESULT CO_E_NOT_SUPPORTED = com::hresult(0x80004021);

// Calls between apartments.
inline constexpr HRESULT RPC_E_SERVERFAULT = com::hresult(0x80010105);
inline constexpr HRESULT RPC_E_DISCONNECTED = com::hresult(0x80010108);
inline constexpr HRESULT RPC_S_CALLPENDING = com::hresult(0x80010115);

// Automation.
inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = com::hresult(0x80020001);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = com::hresult(0x80020003);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = com::hresult(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = com::hresult(0x80020006);
inline constexpr HRESULT DISP_E_NONAMEDARGS = com::hresult(0x80020007);
inline constexpr HRESULT DISP_E_BADVARTYPE = com::hresult(0x80020008);
inline constexpr HRESULT DISP_E_EXCEPTION = com::hresult(0x80020009);
inline constexpr HRESULT DISP_E_OVERFLOW = com::hresult(0x8002000A);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = com::hresult(0x8002000E);

// Classes, registration and connection points.
inline constexpr HRESULT CLASS_E_NOAGGREGATION = com::hresult(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = com::hresult(0x80040111);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = com::hresult(0x80040154);
inline constexpr HRESULT CONNECT_E_NOCONNECTION = com::hresult(0x80040200);
inline constexpr HRESULT CONNECT_E_CANNOTCONNECT = com::hresult(0x80040202);
inline constexpr HRESULT CO_E_NOTINITIALIZED = com::hresult(0x800401F0);
inline constexpr HRESULT CO_E_CLASSSTRING = com::hresult(0x800401F3);
inline constexpr HRESULT CO_E_ERRORINDLL = com::hresult(0x800401F9);
