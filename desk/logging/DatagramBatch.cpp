/*
 * Builds the receiver's address once, in the constructor, and then sends batches of datagrams to
 * it with sendmmsg. An address length of zero marks a receiver that cannot be used, so callers
 * must ask isUsable before they call send. Nothing is kept between sends: the message headers live
 * on the stack and point into the caller's byte arrays.
 */
#include "desk/logging/DatagramBatch.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace {

// The receiver as an address of the socket's own family: an IPv4 address as
// such, or mapped into IPv6 for a socket that takes both. Zero length when
// there is no such address (or it needs a scope, left to the socket's owner).
socklen_t socketAddress(int descriptor, const QHostAddress& receiver, std::uint16_t port,
                        sockaddr_storage& address) {
    sockaddr_storage own{};
    socklen_t ownLength = sizeof own;
    if (::getsockname(descriptor, reinterpret_cast<sockaddr*>(&own), &ownLength) != 0)
        return 0;
    bool isIPv4 = false;
    const quint32 ipv4 = receiver.toIPv4Address(&isIPv4);
    address = {};
    if (own.ss_family == AF_INET && isIPv4) {
        auto& in = reinterpret_cast<sockaddr_in&>(address);
        in.sin_family = AF_INET;
        in.sin_port = htons(port);
        in.sin_addr.s_addr = htonl(ipv4);
        return sizeof in;
    }
    if (own.ss_family != AF_INET6 || !receiver.scopeId().isEmpty())
        return 0;
    auto& in6 = reinterpret_cast<sockaddr_in6&>(address);
    in6.sin6_family = AF_INET6;
    in6.sin6_port = htons(port);
    if (isIPv4) {
        // A socket limited to IPv6 cannot reach a mapped IPv4 address; a failed query is treated
        // the same way.
        int v6Only = 1;
        socklen_t length = sizeof v6Only;
        if (::getsockopt(descriptor, IPPROTO_IPV6, IPV6_V6ONLY, &v6Only, &length) != 0 || v6Only)
            return 0;
        // The mapped form is ten zero bytes, already cleared above, two bytes of 0xff and the four
        // IPv4 bytes in network order.
        in6.sin6_addr.s6_addr[10] = 0xff;
        in6.sin6_addr.s6_addr[11] = 0xff;
        const quint32 networkOrder = htonl(ipv4);
        std::memcpy(&in6.sin6_addr.s6_addr[12], &networkOrder, sizeof networkOrder);
        return sizeof in6;
    }
    if (receiver.protocol() != QAbstractSocket::IPv6Protocol)
        return 0;
    const Q_IPV6ADDR bytes = receiver.toIPv6Address();
    std::memcpy(in6.sin6_addr.s6_addr, bytes.c, sizeof bytes.c);
    return sizeof in6;
}

} // namespace

DatagramBatch::DatagramBatch(qintptr descriptor, const QHostAddress& receiver, std::uint16_t port)
    : m_descriptor(static_cast<int>(descriptor)) {
    if (descriptor >= 0)
        m_addressLength = socketAddress(m_descriptor, receiver, port, m_address);
}

void DatagramBatch::send(std::span<const QByteArray> datagrams) const {
    std::array<iovec, MaxDatagrams> parts{};
    std::array<mmsghdr, MaxDatagrams> messages{};
    // The arrays have a fixed size, so datagrams past the 64th are not sent; a longer burst must
    // be split by the caller.
    const std::size_t count = std::min(datagrams.size(), MaxDatagrams);
    for (std::size_t i = 0; i < count; ++i) {
        // iovec has no const form, but sending only reads the bytes.
        parts[i] = {const_cast<char*>(datagrams[i].constData()),
                    static_cast<std::size_t>(datagrams[i].size())};
        messages[i].msg_hdr.msg_name = const_cast<sockaddr_storage*>(&m_address);
        messages[i].msg_hdr.msg_namelen = m_addressLength;
        messages[i].msg_hdr.msg_iov = &parts[i];
        messages[i].msg_hdr.msg_iovlen = 1;
    }
    std::size_t sent = 0;
    while (sent < count) {
        // The call may send fewer than asked, and the loop goes on from there. With ten datagrams
        // of which the fourth fails, it returns 3, then an error that skips the fourth, and then
        // sends the other six. MSG_DONTWAIT keeps a full send buffer from blocking the thread.
        const int result = ::sendmmsg(m_descriptor, messages.data() + sent,
                                      static_cast<unsigned>(count - sent), MSG_DONTWAIT);
        if (result > 0) {
            sent += static_cast<std::size_t>(result);
            continue;
        }
        // An interrupted call has sent nothing, so the same datagrams are tried again.
        if (result < 0 && errno == EINTR)
            continue;
        ++sent; // the first of the rest failed: it alone is lost
    }
}
