#include "platform/com/ApartmentProxy.h"

#include "platform/com/Apartment.h"
#include "platform/com/StaApartment.h"
#include "platform/win32/Event.h"

#include <span>
#include <utility>

namespace com {
namespace {

// One call waiting for the home thread, in the frame of the caller.
template <class Call> class SynchronousCall final : public StubCall {
public:
    SynchronousCall(std::uint64_t stub, const Call& call)
        : StubCall(stub)
        , m_call(call) {}

private:
    HRESULT call(IDispatch& object) override { return m_call(object); }

    // Borrowed from the caller, who waits until the call is over.
    const Call& m_call;
};

// Runs call with the object on the home thread and waits for its result. The
// call and its record stay in the caller's frame: nothing is allocated.
template <class Call> HRESULT callHome(StaApartment& home, std::uint64_t stub, const Call& call) {
    if (StaApartment::isCurrent(home)) {
        IDispatch* object = home.findStub(stub);
        return object ? call(*object) : RPC_E_DISCONNECTED;
    }
    SynchronousCall<Call> pending(stub, call);
    if (!home.post(pending))
        return RPC_E_DISCONNECTED;
    return pending.waitForResult();
}

} // namespace

void StubCall::run(StaApartment& home) {
    IDispatch* object = home.findStub(m_stub);
    if (!object) {
        finish(RPC_E_DISCONNECTED);
        return;
    }
    try {
        finish(call(*object));
    } catch (...) {
        // An exception must not unwind through the home thread's pump.
        finish(RPC_E_SERVERFAULT);
    }
}

void StubCall::cancel() {
    finish(RPC_E_DISCONNECTED);
}

void StubCall::finish(HRESULT result) {
    m_result = result;
    m_done.set();
}

HRESULT StubCall::waitForResult() {
    // The caller sleeps at once rather than look for the result a moment: a
    // caller making call after call (the link control's dispatch thread)
    // hands over a whole batch of events in one, which takes far longer than
    // any look could last, and where a call is short, looking keeps a
    // processor from the home thread and the threads feeding it.
    win32::WaitableObject* const done = &m_done;
    // Without a time-out it returns only once done is set; the loop makes
    // sure that the record never leaves its caller while the home thread
    // holds it.
    while (CoWaitForMultipleHandles(INFINITE, std::span(&done, 1)) != S_OK) {
    }
    return m_result;
}

ApartmentProxy::ApartmentProxy(std::shared_ptr<StaApartment> home, std::uint64_t stub)
    : m_home(std::move(home))
    , m_stub(stub) {}

ApartmentProxy::~ApartmentProxy() {
    m_home->releaseStub(m_stub);
}

HRESULT ApartmentProxy::GetIDsOfNames(REFIID riid, const OLECHAR* const* names, UINT count,
                                      LCID locale, DISPID* ids) {
    return callHome(*m_home, m_stub, [&](IDispatch& object) {
        return object.GetIDsOfNames(riid, names, count, locale, ids);
    });
}

HRESULT ApartmentProxy::Invoke(DISPID member, REFIID riid, LCID locale, WORD flags,
                               DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                               UINT* argumentError) {
    // The caller's arguments are used in place: it is blocked until the call is over.
    return callHome(*m_home, m_stub, [&](IDispatch& object) {
        return object.Invoke(member, riid, locale, flags, params, result, exception, argumentError);
    });
}

} // namespace com
