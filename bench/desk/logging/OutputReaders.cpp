/*
 * Counts the stream bytes and syslog datagrams that arrive, draining both sockets on one thread.
 * The constructor opens the sockets and a stop pipe before it starts that thread, which waits in
 * poll on all three. The counters are atomic because the owner reads them while the thread adds.
 */
#include "bench/desk/logging/OutputReaders.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

namespace {

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace

OutputReaders::OutputReaders(std::uint16_t streamPort) {
    m_sysLog = ::socket(AF_INET, SOCK_DGRAM, 0);
    // Port 0 lets the kernel pick a free port, which getsockname then writes back into address.
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    ::bind(m_sysLog, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(m_sysLog, reinterpret_cast<sockaddr*>(&address), &size);
    m_sysLogPort = ntohs(address.sin_port);
    // Room for the bursts between two turns of the logger's event loop.
    const int buffer = 4 << 20;
    ::setsockopt(m_sysLog, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);

    m_stream = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in server = loopback(streamPort);
    ::connect(m_stream, reinterpret_cast<const sockaddr*>(&server), sizeof server);

    if (::pipe(m_stop) != 0)
        throw std::runtime_error("pipe failed");
    m_thread = std::thread([this] { read(); });
}

OutputReaders::~OutputReaders() {
    // The byte wakes a poll that has no timeout; the descriptors are closed only after the join,
    // when the thread no longer uses them.
    [[maybe_unused]] const ssize_t written = ::write(m_stop[1], "x", 1);
    m_thread.join();
    for (int fd : {m_stream, m_sysLog, m_stop[0], m_stop[1]})
        ::close(fd);
}

void OutputReaders::read() {
    std::array<char, 65536> buffer{};
    pollfd fds[] = {{m_stop[0], POLLIN, 0}, {m_stream, POLLIN, 0}, {m_sysLog, POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 3, -1) < 0)
            continue;
        if (fds[0].revents != 0)
            return;
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            const ssize_t n = ::recv(m_stream, buffer.data(), buffer.size(), MSG_DONTWAIT);
            // At end of stream the socket stays readable, so poll would return at once forever; it
            // skips a negative descriptor.
            if (n > 0)
                m_streamBytes += n;
            else if (n == 0)
                fds[1].fd = -1; // the logger closed the stream
        }
        if (fds[2].revents & POLLIN) {
            // Each recv takes one datagram, an empty one returning 0, until -1 ends the loop.
            while (::recv(m_sysLog, buffer.data(), buffer.size(), MSG_DONTWAIT) >= 0)
                ++m_datagrams;
        }
    }
}
