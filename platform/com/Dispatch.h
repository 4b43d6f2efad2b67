#pragma once

// IDispatch: calls by dispatch id, with the arguments in VARIANTs. How the desk
// calls the link control and how events reach their sinks.
//
// DISPPARAMS holds the arguments in reverse order: the last argument at index 0.

#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>

using DISPID = LONG;
using LCID = DWORD;

inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

// Invoke's kind of call.
inline constexpr WORD DISPATCH_METHOD = 0x1;
inline constexpr WORD DISPATCH_PROPERTYGET = 0x2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
inline constexpr WORD DISPATCH_PROPERTYPUTREF = 0x8;

struct DISPPARAMS {
    VARIANT* rgvarg;           // the arguments, last one first
    DISPID* rgdispidNamedArgs; // ids of the named arguments (none in this system)
    UINT cArgs;
    UINT cNamedArgs;
};

// What a callee reports about an error it raised (Invoke returns DISP_E_EXCEPTION).
// The caller frees the texts.
struct EXCEPINFO {
    WORD wCode;
    BSTR bstrSource;
    BSTR bstrDescription;
    HRESULT scode;
};

class IDispatch : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

    // The dispatch ids of a member (names[0]) and of its parameters (names[1..]).
    // DISP_E_UNKNOWNNAME when one is unknown; its id is then DISPID_UNKNOWN.
    virtual HRESULT GetIDsOfNames(REFIID riid, const OLECHAR* const* names, UINT count, LCID locale,
                                  DISPID* ids) = 0;

    // riid is IID_NULL. result, exception and argumentError may be null. On a
    // conversion error, *argumentError is the index in rgvarg of the argument
    // that failed.
    virtual HRESULT Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                           VARIANT* result, EXCEPINFO* exception, UINT* argumentError) = 0;

protected:
    ~IDispatch() = default;
};

inline constexpr IID IID_IDispatch = IDispatch::iid;
