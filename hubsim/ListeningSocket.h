#pragma once

#include "hubsim/Endpoint.h"
#include "hubsim/UniqueFd.h"

#include <optional>
#include <string>

namespace hubsim {

struct AcceptedSocket {
    UniqueFd fd;      // non-blocking
    std::string peer; // "a.b.c.d:port"
};

// A non-blocking TCP listening socket on an IPv4 address.
class ListeningSocket {
public:
    // Binds and listens; on failure isValid() is false and error() says why.
    explicit ListeningSocket(const Endpoint& endpoint);

    bool isValid() const { return m_fd.isValid(); }
    const std::string& error() const { return m_error; }
    int fd() const { return m_fd.get(); }
    // The bound port: the one the system chose when port 0 was asked for.
    std::uint16_t port() const { return m_port; }

    // The next waiting connection, or none when there is none now.
    std::optional<AcceptedSocket> accept();

private:
    UniqueFd m_fd;
    std::uint16_t m_port = 0;
    std::string m_error;
};

} // namespace hubsim
