#pragma once

// Connection points: how a client hands an event source its sink. The source
// object is an IConnectionPointContainer; it gives out one IConnectionPoint per
// source interface, on which the client Advises its sink (and gets a cookie) and
// later Unadvises it with that cookie. com::EventSource implements the connection
// point; com::EventSink the client's side.

#include "platform/com/Unknown.h"

class IConnectionPoint;

class IConnectionPointContainer : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid{
        0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

    // CONNECT_E_NOCONNECTION when the object is no source of that interface.
    virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) = 0;

protected:
    ~IConnectionPointContainer() = default;
};

class IConnectionPoint : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid{
        0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

    // The source interface whose events this point raises.
    virtual HRESULT GetConnectionInterface(IID* riid) = 0;
    // The point holds a reference to the sink until Unadvise. The cookie is never 0.
    // CONNECT_E_CANNOTCONNECT when the sink does not answer the source interface.
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    // CONNECT_E_NOCONNECTION for a cookie that is not (or no longer) advised.
    virtual HRESULT Unadvise(DWORD cookie) = 0;

protected:
    ~IConnectionPoint() = default;
};

inline constexpr IID IID_IConnectionPointContainer = IConnectionPointContainer::iid;
inline constexpr IID IID_IConnectionPoint = IConnectionPoint::iid;
