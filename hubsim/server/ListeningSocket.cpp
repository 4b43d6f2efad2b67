/*
 * Opens the listening socket in the constructor, then hands out waiting connections one per
 * accept() call, each non-blocking and with its peer's address as text. When accept4 fails for
 * lack of descriptors, accept() has the helper drop one waiting peer and tries again, so a single
 * call may refuse several before it returns. The reserve descriptor and the refusal count carry
 * over between calls.
 */
#include "hubsim/server/ListeningSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace hubsim {
namespace {

std::string peerText(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    // The port is in network byte order: bytes 0x1F 0x90 read as 8080.
    return std::string(text) + ":" + std::to_string(ntohs(address.sin_port));
}

void setOption(int fd, int level, int name) {
    const int on = 1;
    setsockopt(fd, level, name, &on, sizeof on);
}

UniqueFd openReserve() {
    return UniqueFd(::open("/dev/null", O_RDONLY | O_CLOEXEC));
}

// EMFILE is the process's own limit, ENFILE the whole system's.
bool isOutOfDescriptors(int error) {
    return error == EMFILE || error == ENFILE;
}

} // namespace

// The descriptor stays in a local until listen() has succeeded, so each early return leaves m_fd
// invalid with m_error set.
ListeningSocket::ListeningSocket(const Endpoint& endpoint) {
    UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.isValid()) {
        m_error = std::strerror(errno);
        return;
    }
    setOption(fd.get(), SOL_SOCKET, SO_REUSEADDR);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.port);
    if (inet_pton(AF_INET, endpoint.address.c_str(), &address.sin_addr) != 1) {
        m_error = "not an IPv4 address: " + endpoint.address;
        return;
    }
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd.get(), 128) != 0) {
        m_error = std::strerror(errno);
        return;
    }
    socklen_t length = sizeof address;
    getsockname(fd.get(), reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_fd = std::move(fd);
    m_reserve = openReserve();
}

std::optional<AcceptedSocket> ListeningSocket::accept() {
    for (;;) {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        const int fd = ::accept4(m_fd.get(), reinterpret_cast<sockaddr*>(&address), &length,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            // Small frames go out at once; a peer that vanished without a word is found out.
            setOption(fd, IPPROTO_TCP, TCP_NODELAY);
            setOption(fd, SOL_SOCKET, SO_KEEPALIVE);
            return AcceptedSocket{UniqueFd(fd), peerText(address)};
        }
        // An empty queue (EAGAIN) or another error ends the call; only a peer actually refused
        // leads to another round.
        if (!isOutOfDescriptors(errno) || !refuseOneForLackOfDescriptors())
            return std::nullopt;
    }
}

bool ListeningSocket::refuseOneForLackOfDescriptors() {
    if (!m_reserve.isValid())
        return false;
    m_reserve.reset();
    // The temporary closes the accepted connection at the end of this statement, freeing its
    // descriptor for the new reserve.
    const bool taken = UniqueFd(::accept4(m_fd.get(), nullptr, nullptr, SOCK_CLOEXEC)).isValid();
    // Only now that the refused connection is closed is there a descriptor for it.
    m_reserve = openReserve();
    // Tested after the reserve is reopened, so finding nobody waiting does not use it up.
    if (!taken)
        return false;
    ++m_refused;
    return true;
}

} // namespace hubsim
