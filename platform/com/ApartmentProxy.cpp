#include "platform/com/ApartmentProxy.h"

#include "platform/com/Apartment.h"
#include "platform/com/StaApartment.h"
#include "platform/win32/Event.h"

#include <span>
#include <utility>

namespace com {
namespace {

// One call waiting for the home thread, in the frame of the caller, who reads
// result once done is set and leaves right after.
template <class Call> class SynchronousCall final : public IncomingCall {
public:
    SynchronousCall(std::uint64_t stub, const Call& call)
        : m_stub(stub)
        , m_call(call) {}

    void run(StaApartment& home) override {
        IDispatch* object = home.findStub(m_stub);
        if (!object) {
            finish(RPC_E_DISCONNECTED);
            return;
        }
        try {
            finish(m_call(*object));
        } catch (...) {
            // An exception must not unwind through the home thread's pump.
            finish(RPC_E_SERVERFAULT);
        }
    }

    void cancel() override { finish(RPC_E_DISCONNECTED); }

    win32::Event& done() { return m_done; }
    HRESULT result() const { return m_result; }

private:
    // The call's last touch of itself: once done is set, the caller may go.
    void finish(HRESULT result) {
        m_result = result;
        m_done.set();
    }

    const std::uint64_t m_stub;
    // Borrowed from the caller, who waits until the call is over.
    const Call& m_call;
    HRESULT m_result = E_UNEXPECTED;
    win32::Event m_done{win32::Event::Reset::Manual, win32::Event::InitialState::Clear};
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
    // The caller sleeps at once rather than look for the result a moment: a
    // caller making call after call (the link control's dispatch thread)
    // hands over a whole batch of events in one, which takes far longer than
    // any look could last, and where a call is short, looking keeps a
    // processor from the home thread and the threads feeding it.
    win32::WaitableObject* const done = &pending.done();
    // Without a time-out it returns only once done is set; the loop makes
    // sure that the record never leaves this frame while the home thread
    // holds it.
    while (CoWaitForMultipleHandles(INFINITE, std::span(&done, 1)) != S_OK) {
    }
    return pending.result();
}

} // namespace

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
