#include "platform/com/StaApartment.h"

#include <utility>

namespace com {
namespace {

// The apartment state of one thread.
struct ThreadApartment {
    std::shared_ptr<StaApartment> apartment;
    unsigned initializations = 0;
    std::shared_ptr<IncomingCallHook> hook = std::make_shared<IncomingCallHook>();

    ThreadApartment() = default;
    ThreadApartment(const ThreadApartment&) = delete;
    ThreadApartment& operator=(const ThreadApartment&) = delete;
    // A thread that ends without its last CoUninitialize still releases its
    // objects and fails the calls waiting for it.
    ~ThreadApartment();
};

thread_local ThreadApartment t_thread;

// Releases a stub on behalf of a proxy or stream released on another thread.
class StubRelease final : public IncomingCall {
public:
    explicit StubRelease(std::uint64_t stub)
        : m_stub(stub) {}
    void run(StaApartment& home) override { home.releaseStub(m_stub); }
    // The ending apartment releases every stub itself.
    void cancel() override {}

private:
    const std::uint64_t m_stub;
};

} // namespace

StaApartment::StaApartment(std::shared_ptr<IncomingCallHook> hook)
    : m_hook(std::move(hook)) {}

StaApartment::~StaApartment() = default;

const std::shared_ptr<StaApartment>& StaApartment::current() {
    return t_thread.apartment;
}

bool StaApartment::isCurrent(const StaApartment& apartment) {
    return t_thread.apartment.get() == &apartment;
}

HRESULT StaApartment::enterThread() {
    if (t_thread.initializations++ > 0)
        return S_FALSE;
    t_thread.apartment = std::make_shared<StaApartment>(t_thread.hook);
    return S_OK;
}

void StaApartment::leaveThread() {
    if (t_thread.initializations == 0 || --t_thread.initializations > 0)
        return;
    // Out of the thread's state first: what the ending releases sees no apartment.
    const std::shared_ptr<StaApartment> ending = std::move(t_thread.apartment);
    ending->end();
}

ThreadApartment::~ThreadApartment() {
    initializations = 0;
    if (const std::shared_ptr<StaApartment> ending = std::move(apartment))
        ending->end();
}

void StaApartment::setThreadHook(std::function<void()> hook) {
    IncomingCallHook& slot = *t_thread.hook;
    std::unique_lock guard(slot.mutex);
    std::swap(slot.hook, hook);
    guard.unlock();
    // The old hook (now in hook) goes here, outside the lock.
}

bool StaApartment::post(std::unique_ptr<IncomingCall> call) {
    call->m_ownedByApartment = true;
    if (!post(*call))
        return false;
    call.release(); // the apartment's now, until it has run or been cancelled
    return true;
}

bool StaApartment::post(IncomingCall& call) {
    {
        std::lock_guard guard(m_mutex);
        if (m_ended)
            return false;
        call.m_nextCall = nullptr;
        (m_lastCall ? m_lastCall->m_nextCall : m_firstCall) = &call;
        m_lastCall = &call;
        ++m_queuedCalls;
        m_hasQueuedCalls.store(true);
    }
    m_callQueued.set();
    // Held while the hook runs, so that once CoSetIncomingCallHook has returned the
    // old hook is neither running nor called again.
    std::lock_guard hookGuard(m_hook->mutex);
    if (m_hook->hook)
        m_hook->hook();
    return true;
}

IncomingCall* StaApartment::popCall() {
    std::lock_guard guard(m_mutex);
    IncomingCall* const call = m_firstCall;
    if (!call)
        return nullptr;
    m_firstCall = call->m_nextCall;
    if (!m_firstCall)
        m_lastCall = nullptr;
    --m_queuedCalls;
    m_hasQueuedCalls.store(m_queuedCalls > 0);
    return call;
}

std::unique_ptr<IncomingCall> StaApartment::adoptIfOwned(IncomingCall& call) {
    return std::unique_ptr<IncomingCall>(call.m_ownedByApartment ? &call : nullptr);
}

std::size_t StaApartment::pump() {
    std::size_t queued = 0;
    {
        std::lock_guard guard(m_mutex);
        queued = m_queuedCalls;
    }
    // Only what was there when the pump began: an event loop that pumps on each
    // wake-up is not held here by a caller that keeps queuing.
    std::size_t ran = 0;
    while (ran < queued) {
        IncomingCall* const call = popCall();
        if (!call)
            break;
        const auto owned = adoptIfOwned(*call);
        call->run(*this);
        ++ran;
    }
    return ran;
}

bool StaApartment::hasEnded() const {
    std::lock_guard guard(m_mutex);
    return m_ended;
}

void StaApartment::end() {
    IncomingCall* left = nullptr;
    {
        std::lock_guard guard(m_mutex);
        m_ended = true;
        left = std::exchange(m_firstCall, nullptr);
        m_lastCall = nullptr;
        m_queuedCalls = 0;
        m_hasQueuedCalls.store(false);
    }
    while (IncomingCall* const call = left) {
        left = call->m_nextCall;
        const auto owned = adoptIfOwned(*call);
        call->cancel();
    }
    // Moved out first: an object released here may release a stub in turn.
    auto stubs = std::move(m_stubs);
    m_stubs.clear();
    stubs.clear();
}

std::uint64_t StaApartment::addStub(ComPtr<IDispatch> object) {
    const std::uint64_t stub = ++m_lastStub;
    m_stubs.emplace(stub, std::move(object));
    return stub;
}

IDispatch* StaApartment::findStub(std::uint64_t stub) const {
    const auto found = m_stubs.find(stub);
    return found == m_stubs.end() ? nullptr : found->second.get();
}

void StaApartment::releaseStub(std::uint64_t stub) {
    if (isCurrent(*this)) {
        eraseStub(stub);
        return;
    }
    // Fails once the apartment has ended, which has released every stub already.
    post(std::make_unique<StubRelease>(stub));
}

void StaApartment::eraseStub(std::uint64_t stub) {
    const auto found = m_stubs.find(stub);
    if (found == m_stubs.end())
        return;
    // Released after the erase: the object's destruction may touch the stubs.
    const ComPtr<IDispatch> released = std::move(found->second);
    m_stubs.erase(found);
}

} // namespace com
