#pragma once

// Where the transport reports what happens to a connection: the outcome of its
// connect, each received frame, and its read, write and data errors. Every
// report names the connection context it belongs to, so a target that has
// moved on to a newer connection can drop what still comes from older ones.
//
// Thread contract: called from the write threads (connect outcomes, write
// errors) and the read thread (frames, read and data errors), possibly at the
// same time; an implementation guards its own state.

#include "platform/win32/WinTypes.h"

namespace win32 {
class WaitableObject;
}

namespace linkctl {

class IMessageTarget {
public:
    // Both connect outcomes answer true; callers ignore the answer.
    virtual bool OnConnectFailed(DWORD context) = 0;
    virtual bool OnConnectSucceeded(DWORD context) = 0;
    // The payload of one frame, valid only during the call. False when the
    // payload is not acceptable, which the read thread treats as a data error.
    virtual bool OnMessage(const BYTE* payload, DWORD length, DWORD context) = 0;
    virtual void OnReadError(DWORD context) = 0;
    virtual void OnWriteError(DWORD context) = 0;
    virtual void OnDataError(DWORD context) = 0;

    // Signalled while the target has room for more messages. The read thread
    // takes no further bytes from the server while it is not, so that a
    // target whose messages pile up holds the server back through TCP instead
    // of growing. None: the target always has room.
    virtual win32::WaitableObject* roomForMessages() { return nullptr; }

    // Every frame of the bytes received so far has been passed on, and the
    // read thread is about to wait (for bytes, for room, or for a newer
    // socket). A target may hold back what a message would set going until
    // then, so that the frames of one receive go on together.
    virtual void OnFramesPassedOn(DWORD /*context*/) {}

protected:
    ~IMessageTarget() = default;
};

} // namespace linkctl
