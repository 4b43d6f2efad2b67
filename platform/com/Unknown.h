#pragma once

// IUnknown: the root of every interface. An object lives as long as someone holds
// a reference to it (AddRef/Release); QueryInterface asks it for another of its
// interfaces. Outside this layer, references are held by com::ComPtr only.
//
// Every interface class names its identifier (static member iid) and the interface
// it extends (Base), which is what com::ComObject answers QueryInterface from.

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

class IUnknown {
public:
    static constexpr IID iid{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

    // On success *object holds a new reference; on failure it is null.
    virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    // Objects are destroyed by their last Release, never through an interface.
    ~IUnknown() = default;
};

inline constexpr IID IID_IUnknown = IUnknown::iid;
