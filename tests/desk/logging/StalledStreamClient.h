#pragma once

// A client of the log stream on 127.0.0.1 that connects and never reads, with
// the smallest receive buffer the system allows. Shared by the tests and the
// benchmark.

#include <cstdint>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace logging_testing {

class StalledStreamClient {
public:
    explicit StalledStreamClient(std::uint16_t port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int smallest = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &smallest, sizeof smallest);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~StalledStreamClient() { ::close(m_fd); }
    StalledStreamClient(const StalledStreamClient&) = delete;
    StalledStreamClient& operator=(const StalledStreamClient&) = delete;

    bool isConnected() const { return m_connected; }

private:
    int m_fd = -1;
    bool m_connected = false;
};

} // namespace logging_testing
