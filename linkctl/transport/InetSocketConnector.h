#pragma once

// A socket that connects to the server text that the desk gives: a host name or
// dotted address, optionally followed by a colon and a port number.
//
// Thread contract: as InetSocket.

#include "linkctl/transport/InetSocket.h"

namespace linkctl {

class InetSocketConnector : public InetSocket {
public:
    using InetSocket::Connect;

    // False when the text gives no address or the connect fails.
    bool Connect(const char* text, WORD defaultPort);
};

} // namespace linkctl
