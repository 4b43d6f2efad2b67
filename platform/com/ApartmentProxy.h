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

#include <cstdint>
#include <memory>

namespace com {

class StaApartment;

class ApartmentProxy final : public ComObject<IDispatch> {
public:
    ApartmentProxy(std::shared_ptr<StaApartment> home, std::uint64_t stub);
    ~ApartmentProxy() override;

    HRESULT GetIDsOfNames(REFIID riid, const OLECHAR* const* names, UINT count, LCID locale,
                          DISPID* ids) override;
    HRESULT Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

private:
    const std::shared_ptr<StaApartment> m_home;
    const std::uint64_t m_stub;
};

} // namespace com
