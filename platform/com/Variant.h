#pragma once

// VARIANT: a value of one of the automation types, tagged with its type (vt).
// A VARIANT owns what it holds (a BSTR): VariantClear frees it, VariantCopy copies
// it. com::VariantValue wraps one for C++ code.
//
// The types this system passes: nothing (VT_EMPTY), 16- and 32-bit integers
// (VT_I2, VT_I4, VT_INT), booleans (VT_BOOL: -1 true, 0 false) and texts (VT_BSTR).

#include "platform/com/Bstr.h"
#include "platform/com/HResult.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>

using VARTYPE = std::uint16_t;
using SHORT = std::int16_t;
using INT = int;
using VARIANT_BOOL = std::int16_t;

inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_INT = 22;

inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

struct VARIANT {
    VARTYPE vt;
    union {
        SHORT iVal;           // VT_I2
        LONG lVal;            // VT_I4
        INT intVal;           // VT_INT
        VARIANT_BOOL boolVal; // VT_BOOL
        BSTR bstrVal;         // VT_BSTR, may be null
    };
};

// VariantChangeType flag: a boolean becomes the text "True" or "False" rather
// than "-1" or "0".
inline constexpr WORD VARIANT_ALPHABOOL = 0x2;

void VariantInit(VARIANT* variant);
// Frees what the variant holds and leaves it VT_EMPTY. DISP_E_BADVARTYPE for a
// type this layer does not know (the variant is then left as it was).
HRESULT VariantClear(VARIANT* variant);
// Clears dest, then makes it a copy of source (a BSTR is copied, a null one stays null).
HRESULT VariantCopy(VARIANT* dest, const VARIANT* source);
// Converts source to type into dest (dest may be source). On failure dest is
// unchanged: DISP_E_TYPEMISMATCH when the value has no form in that type (a text
// that is no number), DISP_E_OVERFLOW when it does not fit, DISP_E_BADVARTYPE
// for a type this layer does not know.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, WORD flags, VARTYPE type);
