#pragma once

// EventSink: the object a client advises on a source's connection point. It
// answers the source interface's identifier with its IDispatch, converts each
// event's arguments to the types the source's description declares, and hands
// them to the client's handler in declared order.
//
//   auto sink = com::makeComObject<com::EventSink>(scoraEventsDescription(),
//       [&](const com::MethodDescription& event, std::span<VARIANT> args) { ...; return S_OK; });
//   point->Advise(sink.get(), &cookie);
//
// An event the description does not name gets DISP_E_MEMBERNOTFOUND; one with the
// wrong arguments the error of InterfaceDescription::invoke. The handler's result
// is what Invoke returns.
//
// Lifetime: reference-counted; the description outlives it. Thread: the thread
// that raises the events (the source's apartment).

#include "platform/com/ComObject.h"
#include "platform/com/Dispatch.h"
#include "platform/com/InterfaceDescription.h"

namespace com {

class EventSink final : public ComObject<IDispatch> {
public:
    using Handler = InterfaceDescription::Call;

    EventSink(const InterfaceDescription& source, Handler handler);

    HRESULT QueryInterface(REFIID riid, void** object) override;
    HRESULT GetIDsOfNames(REFIID riid, const OLECHAR* const* names, UINT count, LCID locale,
                          DISPID* ids) override;
    HRESULT Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

private:
    const InterfaceDescription& m_source;
    Handler m_handler;
};

} // namespace com
