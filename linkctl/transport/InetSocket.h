#pragma once

// A TCP socket over IPv4, owned by the write thread of one connection. Each
// live InetSocket counts as one user of the socket library (WinsockRefCount).
// Destroying it shuts the connection down in both directions and closes it.
//
// Thread contract: one thread uses a socket; another thread may be handed its
// handle to receive on, but never closes it.

#include "platform/win32/WinTypes.h"

namespace linkctl {

class InetAddress;

class InetSocket {
public:
    static constexpr int InvalidHandle = -1;

    InetSocket();
    InetSocket(const InetSocket&) = delete;
    InetSocket& operator=(const InetSocket&) = delete;
    virtual ~InetSocket();

    // Closes any socket held, makes a new one and connects it, with Nagle's
    // algorithm off (TCP_NODELAY): every send goes out at once. A socket whose
    // connect failed stays held until Close or the destructor.
    bool Connect(const InetAddress& address);

    // Sends every byte, continuing after partial sends; a negative length sends
    // the NUL-terminated text. Returns the count sent; -1 on a send error (a peer
    // that has gone included, which raises no signal); when the socket would
    // block, the count sent so far, or -2 when that is none.
    int Send(const void* data, int length);

    // Shuts the socket down in both directions and closes it; nothing when none is open.
    void Close();

    int handle() const { return m_socket; }
    bool isOpen() const { return m_open; }

private:
    int m_socket = InvalidHandle;
    bool m_open = false;
    bool m_startedWinsock = false;
};

} // namespace linkctl
