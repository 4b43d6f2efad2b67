#pragma once

// PendingCall: an automation call whose caller goes on while the object's home
// apartment runs it, and takes its result later:
//
//   com::PendingCall call;
//   call.begin(*proxy, 23, DISPATCH_METHOD, params);   // queued to the home thread
//   ... wait for something else ...
//   const HRESULT result = call.finish();               // waits for the call's end
//
// For a caller that would otherwise wait for the call's end and then at once
// for the next piece of work: waiting for the work first, it is not woken by
// the end of a call that has long been over when the work comes.
//
// begin on a proxy (Marshal.h) queues the call as the proxy's own Invoke does;
// on an object of the caller's own apartment it runs the call at once. finish
// waits as a synchronous call does, running the calls queued to the caller's
// own apartment meanwhile, and gives the call's result: RPC_E_SERVERFAULT for
// an exception out of the object, RPC_E_DISCONNECTED when the home apartment
// ended before the call ran.
//
// Lifetime: the arguments are borrowed until the call is over; a call not
// finished is finished by the destructor, which never leaves while the home
// thread holds the call.
// Thread: one thread at a time. A call begun on one thread may be finished on
// another when something orders the two (a lock both take); finish then runs
// the calls of the finishing thread's apartment, if it is one.

#include "platform/com/Dispatch.h"

#include <memory>
#include <optional>

namespace com {

class PendingCall {
public:
    PendingCall();
    PendingCall(const PendingCall&) = delete;
    PendingCall& operator=(const PendingCall&) = delete;
    ~PendingCall();

    // object.Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
    // nullptr, nullptr, nullptr); a call still pending is finished first.
    void begin(IDispatch& object, DISPID member, WORD flags, DISPPARAMS& params);
    // The result of the call begun last; E_UNEXPECTED when none was.
    HRESULT finish();
    // A call was begun and finish has not taken its result yet.
    bool unfinished() const;
    // No call is running: finish would not wait.
    bool isOver() const;
    // Whether begin on object, from this thread, queues the call to its home
    // apartment; false for an object of the caller's own apartment, whose call
    // begin runs at once, inside whatever the caller is doing.
    static bool queues(IDispatch& object);

    // Internal: the record queued to the home apartment.
    class Queued;

private:
    std::unique_ptr<Queued> m_queued;
    // The result of a call that ran at once, or that could not be queued.
    std::optional<HRESULT> m_result;
};

} // namespace com
