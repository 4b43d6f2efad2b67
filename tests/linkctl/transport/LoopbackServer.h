#pragma once

// A listening socket on 127.0.0.1 with a port the system picks, and the plain
// descriptors of the connections it accepts: the far end for socket tests.
// Every wait is bounded.

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace linkctl::test {

inline constexpr int IoBoundMs = 20000;

class Descriptor {
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd) {}
    Descriptor(Descriptor&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int fd() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }

    // Up to count bytes, fewer only when the peer closes or the bound passes.
    std::vector<std::uint8_t> receive(std::size_t count) const {
        std::vector<std::uint8_t> bytes;
        while (bytes.size() < count && waitFor(POLLIN)) {
            std::uint8_t chunk[4096];
            const std::size_t wanted = std::min(sizeof chunk, count - bytes.size());
            const ssize_t got = ::recv(m_fd, chunk, wanted, 0);
            if (got <= 0)
                break;
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        return bytes;
    }

    // True when the peer has closed the connection and nothing is left to read.
    bool seesEndOfStream() const {
        std::uint8_t byte = 0;
        return waitFor(POLLIN) && ::recv(m_fd, &byte, 1, 0) == 0;
    }

    bool waitFor(short events) const {
        pollfd entry{m_fd, events, 0};
        int ready = 0;
        do {
            ready = ::poll(&entry, 1, IoBoundMs);
        } while (ready < 0 && errno == EINTR);
        return ready > 0;
    }

    // Closes with a reset instead of an orderly end, as a peer that dies does.
    void abort() {
        linger hardClose{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &hardClose, sizeof hardClose);
        ::close(std::exchange(m_fd, -1));
    }

private:
    int m_fd;
};

class LoopbackServer {
public:
    LoopbackServer()
        : m_listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(m_listener.fd(), reinterpret_cast<sockaddr*>(&address), size);
        ::listen(m_listener.fd(), 8);
        ::getsockname(m_listener.fd(), reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
    }

    std::uint16_t port() const { return m_port; }
    std::string text() const { return "127.0.0.1:" + std::to_string(m_port); }

    // The next connection, or an invalid descriptor when none comes within the bound.
    Descriptor accept() const {
        if (!m_listener.waitFor(POLLIN))
            return Descriptor();
        return Descriptor(::accept4(m_listener.fd(), nullptr, nullptr, SOCK_CLOEXEC));
    }

private:
    Descriptor m_listener;
    std::uint16_t m_port = 0;
};

} // namespace linkctl::test
