#pragma once

#include "hubsim/server/UniqueFd.h"
#include "hubsim/world/Endpoint.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace hubsim {

struct AcceptedSocket {
    UniqueFd fd;      // non-blocking
    std::string peer; // "a.b.c.d:port"
};

// A non-blocking TCP listening socket on an IPv4 address.
//
// At the process's limit of descriptors a waiting connection cannot be
// accepted, yet it keeps the socket readable, and an event loop would wake for
// it over and over. So the socket keeps one descriptor in reserve: at the
// limit it gives it up to take the waiting connection and close it at once,
// which refuses that peer and leaves nothing waiting. Once descriptors are
// free again connections are accepted as before.
class ListeningSocket {
public:
    // Binds and listens; on failure isValid() is false and error() says why.
    explicit ListeningSocket(const Endpoint& endpoint);

    bool isValid() const { return m_fd.isValid(); }
    const std::string& error() const { return m_error; }
    int fd() const { return m_fd.get(); }
    // The bound port: the one the system chose when port 0 was asked for.
    std::uint16_t port() const { return m_port; }

    // The next waiting connection, or none when there is none now (or none
    // can be had for lack of descriptors).
    std::optional<AcceptedSocket> accept();
    // How many connections were refused for lack of descriptors since the
    // last call.
    std::size_t takeRefusedCount() { return std::exchange(m_refused, 0); }

private:
    bool refuseOneForLackOfDescriptors();

    UniqueFd m_fd;
    UniqueFd m_reserve; // given up only to refuse a connection at the limit
    std::size_t m_refused = 0;
    std::uint16_t m_port = 0;
    std::string m_error;
};

} // namespace hubsim
