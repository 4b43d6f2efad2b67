#pragma once

// StaApartment: a single-threaded apartment, the home of the objects created on
// one thread. Other threads reach those objects only by queuing calls to it; the
// home thread runs them when it pumps (CoPumpIncomingCalls, or a wait that lets
// calls in). It also keeps the stubs: the references to its objects that were
// marshalled for other apartments, each released on the home thread.
//
// Lifetime: from a thread's first CoInitialize to its last CoUninitialize (or the
// thread's end). Proxies and streams keep the object (shared) after that; an
// ended apartment takes no more calls.
// Thread: post, releaseStub and hasEnded from any thread; everything else on the
// home thread.
//
// Internal to platform/com: clients use Apartment.h and Marshal.h.

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/win32/Event.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace com {

class StaApartment;

// A call queued to an apartment. Exactly one of run and cancel is called once;
// the apartment touches the call no more once that has begun to return, so a
// borrowed call may end its life at its last step. It is linked into the
// queue by its own link: queuing allocates nothing.
class IncomingCall {
public:
    IncomingCall() = default;
    IncomingCall(const IncomingCall&) = delete;
    IncomingCall& operator=(const IncomingCall&) = delete;
    virtual ~IncomingCall() = default;
    // On the home thread, when it pumps.
    virtual void run(StaApartment& home) = 0;
    // On the home thread, when the apartment ends before the call ran.
    virtual void cancel() = 0;

private:
    friend class StaApartment;
    IncomingCall* m_nextCall = nullptr;
    bool m_ownedByApartment = false;
};

// The hook that wakes a thread's event loop when a call is queued; see
// CoSetIncomingCallHook. Belongs to the thread, so it may be set before CoInitialize.
struct IncomingCallHook {
    std::mutex mutex;
    std::function<void()> hook;
};

class StaApartment {
public:
    explicit StaApartment(std::shared_ptr<IncomingCallHook> hook);
    StaApartment(const StaApartment&) = delete;
    StaApartment& operator=(const StaApartment&) = delete;
    ~StaApartment();

    // The calling thread's apartment; null before CoInitialize.
    static const std::shared_ptr<StaApartment>& current();
    static bool isCurrent(const StaApartment& apartment);
    // CoInitialize and CoUninitialize of the calling thread.
    static HRESULT enterThread();
    static void leaveThread();
    static void setThreadHook(std::function<void()> hook);

    // Queues a call, sets the call-queued event and calls the hook. False (and
    // nothing queued) when the apartment has ended. A borrowed call must live
    // until its run or cancel; an owned one is deleted after it.
    bool post(IncomingCall& call);
    bool post(std::unique_ptr<IncomingCall> call);
    // Runs the calls that were queued when it began; returns how many ran.
    std::size_t pump();
    // Whether a call is queued; takes no lock, so a thread may poll it.
    bool hasQueuedCalls() const { return m_hasQueuedCalls.load(); }
    // Auto-reset; set each time a call is queued.
    win32::Event& callQueued() { return m_callQueued; }
    bool hasEnded() const;

    std::uint64_t addStub(ComPtr<IDispatch> object);
    IDispatch* findStub(std::uint64_t stub) const;
    // Now when called on the home thread, else by a queued call; nothing once ended.
    void releaseStub(std::uint64_t stub);

    // No more calls: the queued ones are cancelled and every stub released. By the
    // thread's last CoUninitialize, or its end.
    void end();

private:
    void eraseStub(std::uint64_t stub);
    // Null when none is queued.
    IncomingCall* popCall();
    // The call's owner for as long as it runs or is cancelled, when the
    // apartment owns it; null for a borrowed one. Taken before the call runs:
    // a borrowed call may be gone once it has.
    static std::unique_ptr<IncomingCall> adoptIfOwned(IncomingCall& call);

    mutable std::mutex m_mutex;
    // Oldest first; under m_mutex.
    IncomingCall* m_firstCall = nullptr;
    IncomingCall* m_lastCall = nullptr;
    std::size_t m_queuedCalls = 0;
    // m_queuedCalls > 0, written under m_mutex, read without it.
    std::atomic<bool> m_hasQueuedCalls{false};
    bool m_ended = false;
    win32::Event m_callQueued{win32::Event::Reset::Auto, win32::Event::InitialState::Clear};
    const std::shared_ptr<IncomingCallHook> m_hook;

    // Home thread only.
    std::unordered_map<std::uint64_t, ComPtr<IDispatch>> m_stubs;
    std::uint64_t m_lastStub = 0;
};

} // namespace com
