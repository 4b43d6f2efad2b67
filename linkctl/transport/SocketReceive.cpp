/*
 * Wraps poll and recv, repeating a call that a signal interrupted instead of reporting it as an
 * error.
 */
#include "linkctl/transport/SocketReceive.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace linkctl {

int SocketWaitReadable(int socket, int milliseconds) {
    return SocketWaitReadableOrWoken(socket, -1, milliseconds);
}

int SocketWaitReadableOrWoken(int socket, int wakeFd, int milliseconds) {
    if (socket < 0)
        return SocketWaitError;
    // poll skips an entry with a negative handle.
    pollfd entries[] = {{socket, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    int ready = 0;
    do {
        ready = ::poll(entries, 2, milliseconds);
    } while (ready < 0 && errno == EINTR);
    // poll counts an invalid handle as a ready entry, not as its own failure, so POLLNVAL is
    // tested separately.
    if (ready < 0 || (entries[0].revents & POLLNVAL))
        return SocketWaitError;
    if (ready == 0)
        return SocketWaitTimedOut;
    // An error or hang-up is readable: the receive that follows reports it.
    if (entries[0].revents != 0)
        return SocketWaitReadableNow;
    // Only wakeFd is left; when both are ready the socket wins and the wake-up stays pending.
    return SocketWaitWoken;
}

int SocketRecvSome(BYTE* buffer, int socket, int capacity) {
    for (;;) {
        const ssize_t got = ::recv(socket, buffer, static_cast<std::size_t>(capacity), 0);
        if (got >= 0)
            return static_cast<int>(got);
        if (errno != EINTR)
            return -1;
    }
}

bool SocketRecvExact(BYTE* buffer, int socket, int n) {
    int received = 0;
    // With n 4 and receives of 3 and 1 bytes this runs twice; n 0 succeeds without touching the
    // socket.
    while (received < n) {
        const int got = SocketRecvSome(buffer + received, socket, n - received);
        if (got <= 0)
            return false;
        received += got;
    }
    return true;
}

} // namespace linkctl
