#pragma once

// IClassFactory: what an in-process server's DllGetClassObject hands out for a
// class: CreateInstance makes one object; LockServer keeps the module loaded
// while the caller holds no object.

#include "platform/com/Unknown.h"

// A Windows boolean: non-zero is true.
using BOOL = int;

class IClassFactory : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

    // outer is for aggregation, which this system does not use:
    // CLASS_E_NOAGGREGATION when it is not null.
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

inline constexpr IID IID_IClassFactory = IClassFactory::iid;
