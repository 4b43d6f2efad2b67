#include "platform/com/ApartmentProxy.h"

#include "platform/com/Apartment.h"
#include "platform/com/StaApartment.h"
#include "platform/win32/Event.h"
#include "platform/win32/SpinWait.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <utility>

namespace com {
namespace {

using Clock = std::chrono::steady_clock;

// How long a caller looks for the result before it sleeps until it comes.
constexpr auto kBriefCall = std::chrono::microseconds(200);

// A thread that makes call after call (the link control's dispatch thread)
// looks for each result while its calls follow each other quickly; a lone
// call sleeps at once.
struct CallerRun {
    win32::HandOverRun results{kBriefCall};
    std::optional<Clock::time_point> lastCallEnd;
};
thread_local CallerRun t_callerRun;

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
    // Whether the result is there. Takes no lock, so a caller may poll it; it
    // may go only once done is set as well.
    bool hasResult() const { return m_hasResult.load(std::memory_order_acquire); }
    HRESULT result() const { return m_result; }

private:
    // The call's last touch of itself: once done is set, the caller may go.
    void finish(HRESULT result) {
        m_result = result;
        m_hasResult.store(true, std::memory_order_release);
        m_done.set();
    }

    const std::uint64_t m_stub;
    // Borrowed from the caller, who waits until the call is over.
    const Call& m_call;
    HRESULT m_result = E_UNEXPECTED;
    std::atomic<bool> m_hasResult{false};
    win32::Event m_done{win32::Event::Reset::Manual, win32::Event::InitialState::Clear};
};

// Runs call with the object on the home thread and waits for its result. The
// call and its record stay in the caller's frame: nothing is allocated.
template <class Call> HRESULT callHome(StaApartment& home, std::uint64_t stub, const Call& call) {
    if (StaApartment::isCurrent(home)) {
        IDispatch* object = home.findStub(stub);
        return object ? call(*object) : RPC_E_DISCONNECTED;
    }
    CallerRun& run = t_callerRun;
    const auto began = Clock::now();
    if (!run.lastCallEnd || began - *run.lastCallEnd > kBriefCall)
        run.results.interrupt();
    SynchronousCall<Call> pending(stub, call);
    if (!home.post(pending))
        return RPC_E_DISCONNECTED;
    // Most calls in a run are over in less time than a sleep and a wake-up of
    // this thread take, which it would otherwise spend on each.
    const bool looked = run.results.shouldSpin();
    const bool found =
        looked && win32::spinUntil([&pending] { return pending.hasResult(); }, kBriefCall);
    const auto lookEnded = Clock::now();
    // Once the result is there, done is set at once; the event's lock tells
    // when the home thread has let go of it.
    if (!pending.hasResult() || !pending.done().isSet()) {
        win32::WaitableObject* const done = &pending.done();
        // Without a time-out it returns only once done is set; the loop makes
        // sure that the record never leaves this frame while the home thread
        // holds it.
        while (CoWaitForMultipleHandles(INFINITE, std::span(&done, 1)) != S_OK) {
        }
    }
    const auto ended = Clock::now();
    if (looked)
        run.results.looked(found, lookEnded - began);
    else
        run.results.slept(ended - began);
    run.lastCallEnd = ended;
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
