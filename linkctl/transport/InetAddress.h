#pragma once

// An IPv4 socket address, filled from the server text that the desk gives to
// Connect: a host name or dotted address, optionally followed by a colon and a
// port number.
//
// Name resolution is thread-safe: the write threads of several connections may
// resolve at the same time.

#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <netinet/in.h>

namespace linkctl {

class InetAddress {
public:
    // Fills the address from the text; defaultPort serves a text without a colon.
    // Returns 0 on success, -1 on failure; the reason is not reported. The name
    // "localhost" (exactly so) means this machine's own first address, not the
    // loopback address.
    int Parse(const char* text, WORD defaultPort);

    // The first address of this machine's own host name, with the port.
    // Returns 0 on success, -1 on failure.
    int SetLocalHost(WORD port);

    // First part of the dotted address in the highest byte.
    std::uint32_t address() const { return ntohl(m_address.sin_addr.s_addr); }
    WORD port() const { return ntohs(m_address.sin_port); }
    const sockaddr_in& sockAddr() const { return m_address; }

private:
    void set(in_addr address, WORD port);

    sockaddr_in m_address{};
};

// The address of a dotted quad at the start of the text (first part in the
// highest byte), or 0 when the text starts with none. A quad needs exactly three
// dots; an empty part counts as 0; the scan ends at a colon, the end of the text
// or any character other than a digit or a dot.
std::uint32_t ParseDottedQuad(const char* text);

} // namespace linkctl
