#include "linkctl/transport/InetSocket.h"

#include "linkctl/transport/InetAddress.h"
#include "linkctl/transport/Winsock.h"

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace linkctl {

namespace {

// A connect interrupted by a signal goes on in the background; wait for its outcome.
bool finishInterruptedConnect(int socket) {
    pollfd entry{socket, POLLOUT, 0};
    int ready = 0;
    do {
        ready = ::poll(&entry, 1, -1);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0)
        return false;
    int error = 0;
    socklen_t size = sizeof error;
    return ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

} // namespace

InetSocket::InetSocket()
    : m_startedWinsock(WinsockStartup() == 0) {}

InetSocket::~InetSocket() {
    Close();
    if (m_startedWinsock)
        WinsockCleanup();
}

bool InetSocket::Connect(const InetAddress& address) {
    Close();
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket == InvalidHandle)
        return false;
    m_open = true;
    // Requests are small and each one is due at once: without this, a request
    // sent while the server has not acknowledged the previous one would wait
    // for its delayed acknowledgement (Nagle's algorithm), some 40 ms.
    const int noDelay = 1;
    ::setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    const sockaddr_in& target = address.sockAddr();
    if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0)
        return true;
    return errno == EINTR && finishInterruptedConnect(m_socket);
}

int InetSocket::Send(const void* data, int length) {
    if (length < 0)
        length = static_cast<int>(std::strlen(static_cast<const char*>(data)));
    const char* next = static_cast<const char*>(data);
    int sent = 0;
    while (sent < length) {
        const ssize_t result =
            ::send(m_socket, next, static_cast<std::size_t>(length - sent), MSG_NOSIGNAL);
        if (result < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return sent > 0 ? sent : -2;
            return -1;
        }
        if (result == 0)
            break;
        sent += static_cast<int>(result);
        next += result;
    }
    return sent;
}

void InetSocket::Close() {
    if (m_socket == InvalidHandle || !m_open)
        return;
    ::shutdown(m_socket, SHUT_RDWR);
    ::close(m_socket);
    m_socket = InvalidHandle;
    m_open = false;
}

} // namespace linkctl
