#pragma once

// Marshalling an interface pointer to another thread's apartment:
//
//   home thread:   CoMarshalInterThreadInterfaceInStream(IID_IScora, scora, stream.put());
//   other thread:  CoInitialize();
//                  CoGetInterfaceAndReleaseStream(stream.detach(), IID_IDispatch,
//                                                 dispatch.putVoid());
//                  dispatch->Invoke(23, IID_NULL, ...);   // runs on the home thread
//
// The other thread gets a proxy: its Invoke and GetIDsOfNames are queued to the
// home apartment and block their caller until the home thread has run them
// (Apartment.h); meanwhile a caller that is an apartment itself runs the calls
// queued to it. A caller with something else to wait for first begins a call
// with a PendingCall (PendingCall.h) and takes its result later. Only
// automation calls cross: the object must answer IDispatch, and the proxy
// answers IUnknown and IDispatch only. Releasing the proxy releases
// the object later, on its home thread, without waiting. Once the home apartment
// has ended, calls through the proxy fail with RPC_E_DISCONNECTED.
//
// Unmarshalled in the home apartment itself, the stream gives the object directly.

#include "platform/com/Unknown.h"

// The opaque carrier of a marshalled pointer, for one unmarshalling.
class IStream : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid{0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

protected:
    ~IStream() = default;
};

inline constexpr IID IID_IStream = IStream::iid;

// Called in object's home apartment. object must answer riid and IDispatch
// (E_NOINTERFACE otherwise); CO_E_NOTINITIALIZED on a thread that is no apartment.
// The stream holds a reference to the object until it is unmarshalled or released.
HRESULT CoMarshalInterThreadInterfaceInStream(REFIID riid, IUnknown* object, IStream** stream);

// Takes over the caller's reference to stream and releases it, whatever the
// outcome. *object gets a proxy answering riid (IUnknown or IDispatch), or the
// object itself in its home apartment. E_INVALIDARG for a stream not made by
// CoMarshalInterThreadInterfaceInStream, E_UNEXPECTED for one already unmarshalled,
// RPC_E_DISCONNECTED when the home apartment has ended, CO_E_NOTINITIALIZED on a
// thread that is no apartment.
HRESULT CoGetInterfaceAndReleaseStream(IStream* stream, REFIID riid, void** object);
