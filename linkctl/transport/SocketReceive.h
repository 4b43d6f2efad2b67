#pragma once

// Waiting for and receiving data on a socket handle, for the read thread,
// which is handed sockets that it does not own.
//
// Thread contract: any thread; each call blocks its caller only as said.

#include "platform/win32/WinTypes.h"

namespace linkctl {

enum SocketWaitResult {
    SocketWaitTimedOut = 0,
    SocketWaitReadableNow = 1,
    SocketWaitError = 2,
    SocketWaitWoken = 3
};

// Waits up to milliseconds (-1: no limit) for the socket to become readable.
// Readable includes a connection that the peer has closed; an invalid handle
// is an error.
int SocketWaitReadable(int socket, int milliseconds);
// The same, also ended by the handle wakeFd becoming readable (SocketWaitWoken,
// when the socket is not readable too); a negative wakeFd is none.
int SocketWaitReadableOrWoken(int socket, int wakeFd, int milliseconds);

// Receives until n bytes have come; false on an error or when the connection
// is closed before n bytes.
bool SocketRecvExact(BYTE* buffer, int socket, int n);

// Receives whatever the socket holds, up to capacity bytes, waiting only when
// it holds nothing yet: the count received, 0 when the connection is closed,
// -1 on an error.
int SocketRecvSome(BYTE* buffer, int socket, int capacity);

} // namespace linkctl
