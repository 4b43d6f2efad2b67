/*
 * Carries an object to another thread by way of a stub number. Marshalling registers the object's
 * IDispatch with its home apartment and puts the number in a stream; unmarshalling takes the
 * number out and either asks the object directly, at home, or wraps the number in a proxy.
 */
#include "platform/com/Marshal.h"

#include "platform/com/ApartmentProxy.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/com/MarshalStream.h"
#include "platform/com/StaApartment.h"

HRESULT CoMarshalInterThreadInterfaceInStream(REFIID riid, IUnknown* object, IStream** stream) {
    if (!stream)
        return E_POINTER;
    *stream = nullptr;
    if (!object)
        return E_INVALIDARG;
    const auto home = com::StaApartment::current();
    if (!home)
        return CO_E_NOTINITIALIZED;

    // Only tests that the object answers riid; this reference goes at return, while the stub gets
    // the IDispatch.
    com::ComPtr<IUnknown> asked;
    const HRESULT hr = object->QueryInterface(riid, asked.putVoid());
    if (FAILED(hr))
        return hr;
    com::ComPtr<IDispatch> dispatch;
    if (FAILED(object->QueryInterface(IDispatch::iid, dispatch.putVoid())))
        return E_NOINTERFACE;

    const std::uint64_t stub = home->addStub(std::move(dispatch));
    *stream = com::makeComObject<com::MarshalStream>(home, stub).detach();
    return S_OK;
}

HRESULT CoGetInterfaceAndReleaseStream(IStream* stream, REFIID riid, void** object) {
    // Adopted before any check, so every return below releases the stream.
    const auto released = com::ComPtr<IStream>::adopt(stream);
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!stream)
        return E_INVALIDARG;
    void* ours = nullptr;
    if (FAILED(stream->QueryInterface(com::MarshalStream::iid, &ours)))
        return E_INVALIDARG;
    const auto marshalled = com::ComPtr<com::MarshalStream>::adopt(
        static_cast<com::MarshalStream*>(static_cast<IStream*>(ours)));

    const auto caller = com::StaApartment::current();
    if (!caller)
        return CO_E_NOTINITIALIZED;
    const auto& home = marshalled->home();
    if (home->hasEnded())
        return RPC_E_DISCONNECTED;
    const auto stub = marshalled->take();
    if (!stub)
        return E_UNEXPECTED;

    if (home == caller) {
        IDispatch* found = home->findStub(*stub);
        const HRESULT hr = found ? found->QueryInterface(riid, object) : RPC_E_DISCONNECTED;
        // Released only after QueryInterface, since the stub's reference may be the last one.
        home->releaseStub(*stub);
        return hr;
    }
    const auto proxy = com::makeComObject<com::ApartmentProxy>(home, *stub);
    // On success the caller's new reference keeps the proxy alive once the local one goes.
    return proxy->QueryInterface(riid, object);
}
