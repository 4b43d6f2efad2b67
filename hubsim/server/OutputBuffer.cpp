#include "hubsim/server/OutputBuffer.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace hubsim {
namespace {

// send() keeps a vanished peer from raising SIGPIPE; write() serves pipes and terminals.
ssize_t writeSome(int fd, const std::uint8_t* data, std::size_t length) {
    const ssize_t sent = ::send(fd, data, length, MSG_NOSIGNAL);
    if (sent >= 0 || errno != ENOTSOCK)
        return sent;
    return ::write(fd, data, length);
}

} // namespace

void OutputBuffer::append(const std::uint8_t* data, std::size_t length) {
    m_bytes.insert(m_bytes.end(), data, data + length);
}

void OutputBuffer::append(std::string_view text) {
    append(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

OutputBuffer::FlushResult OutputBuffer::flushTo(int fd) {
    while (!empty()) {
        const ssize_t sent = writeSome(fd, m_bytes.data() + m_head, pending());
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                break;
            return FlushResult::Failed;
        }
        m_head += static_cast<std::size_t>(sent);
    }
    if (empty()) {
        m_bytes.clear();
        m_head = 0;
        return FlushResult::Done;
    }
    // Keep the buffer from growing at the front while a slow peer drains it.
    if (m_head > m_bytes.size() / 2) {
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_head));
        m_head = 0;
    }
    return FlushResult::WouldBlock;
}

} // namespace hubsim
