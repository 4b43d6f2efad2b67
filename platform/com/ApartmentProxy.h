#pragma once

// ApartmentProxy: what CoGetInterfaceAndReleaseStream gives another apartment in
// place of an object: an IDispatch whose calls are queued to the object's home
// apartment, the caller blocking (and running calls queued to its own apartment)
// until they have run.
//
// Lifetime: reference-counted; owns one stub of the home apartment, which it
// releases when it goes (on the home thread, later, when released elsewhere).
// Thread: any; calls made on the home thread itself run at once.
//
// Internal to platform/com.

#include "platform/com/ComObject.h"
#include "platform/com/Dispatch.h"
#include "platform/com/StaApartment.h"
#include "platform/win32/Event.h"

#include <cstdint>
#include <memory>

namespace com {

// A call of the object that one stub of the home apartment holds. Its caller
// keeps it until done is set: the call's last touch of itself.
class StubCall : public IncomingCall {
public:
    void run(StaApartment& home) final;
    void cancel() final;

    // Waits for the call's end, running the calls queued to the caller's own
    // apartment meanwhile, and gives its result.
    HRESULT waitForResult();
    // The home thread is through with it: waitForResult returns at once.
    bool isOver() const { return m_done.isSet(); }

protected:
    explicit StubCall(std::uint64_t stub)
        : m_stub(stub) {}
    // On the home thread, with the stub's object.
    virtual HRESULT call(IDispatch& object) = 0;

private:
    void finish(HRESULT result);

    const std::uint64_t m_stub;
    HRESULT m_result = E_UNEXPECTED;
    win32::Event m_done{win32::Event::Reset::Manual, win32::Event::InitialState::Clear};
};

class ApartmentProxy final : public ComObject<IDispatch> {
public:
    ApartmentProxy(std::shared_ptr<StaApartment> home, std::uint64_t stub);
    ~ApartmentProxy() override;

    HRESULT GetIDsOfNames(REFIID riid, const OLECHAR* const* names, UINT count, LCID locale,
                          DISPID* ids) override;
    HRESULT Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

    StaApartment& home() const { return *m_home; }
    std::uint64_t stub() const { return m_stub; }

private:
    const std::shared_ptr<StaApartment> m_home;
    const std::uint64_t m_stub;
};

} // namespace com
