/*
 * Gives a benchmark both ends of a TCP connection within one machine. The constructor opens a
 * listening socket and stores its port; then connectClient() makes both ends, or another party
 * connects to that port and accept() takes it in. The free functions run on the resulting
 * descriptors.
 */
#pragma once

// Blocking loopback TCP for the benchmarks: whole-buffer send and receive,
// and a connected pair of sockets on 127.0.0.1.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace bench {

inline void writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        // The kernel may take only part of the buffer: if 1500 of 4000 bytes go, the next pass
        // sends the other 2500. MSG_NOSIGNAL makes a closed peer an error return instead of a
        // SIGPIPE.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            throw std::runtime_error("send failed");
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

inline void readAll(int fd, std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::recv(fd, data, size, 0);
        // 0 means that the peer closed its end before size bytes had come, which counts as a
        // failure here.
        if (n <= 0)
            throw std::runtime_error("recv failed");
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// A listener on 127.0.0.1, the side it accepted and, when this end connects
// itself, the client's side. Both ends send without delay.
struct LoopbackPair {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int server = -1;
    int client = -1;
    std::uint16_t port = 0;

    LoopbackPair() {
        sockaddr_in address{};
        // sin_port stays 0, so the kernel picks a free port, which getsockname reads back below.
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(listener, 4);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    LoopbackPair(const LoopbackPair&) = delete;
    LoopbackPair& operator=(const LoopbackPair&) = delete;
    ~LoopbackPair() {
        for (int fd : {listener, server, client})
            if (fd >= 0)
                ::close(fd);
    }

    void connectClient() {
        client = ::socket(AF_INET, SOCK_STREAM, 0);
        noDelay(client);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // One thread can do both ends, because the kernel completes the connection from the listen
        // queue before accept() is called.
        accept();
    }
    void accept() {
        server = ::accept(listener, nullptr, nullptr);
        noDelay(server);
    }

private:
    static void noDelay(int fd) {
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
};

} // namespace bench
