/*
 * Moves bytes between one desk's socket and the server. Input goes from the socket through the
 * frame reader and is parsed into messages; output waits in a buffer until flush(). Bytes are
 * entered in the shares as they are queued and taken off as the socket accepts them, so both must
 * change together. A fault is only reported: closing is left to the caller.
 */
#include "hubsim/server/DeskConnection.h"

#include "linkctl/message/CMsg2.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <linux/sockios.h>
#include <span>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace hubsim {

DeskConnection::DeskConnection(SessionId id, AcceptedSocket socket)
    : m_id(id)
    , m_fd(std::move(socket.fd))
    , m_peer(std::move(socket.peer)) {}

DeskConnection::ReadResult DeskConnection::read(Messages& into) {
    std::array<std::uint8_t, 65536> bytes;
    const ssize_t count = ::recv(m_fd.get(), bytes.data(), bytes.size(), 0);
    if (count == 0)
        return {false, "the desk closed the connection"};
    if (count < 0) {
        // Nothing to read just now, or a signal came in between: neither is a fault, and the
        // connection stays open.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return {};
        return {false, std::string("read failed: ") + std::strerror(errno)};
    }
    std::span<const std::uint8_t> input(bytes.data(), static_cast<std::size_t>(count));
    // One read may bring several frames or only part of one, so this goes on until the reader
    // needs more bytes.
    for (;;) {
        switch (m_reader.feed(input)) {
        case DeskFrameReader::Result::NeedMore:
            return {};
        case DeskFrameReader::Result::Refused:
            return {false, m_reader.refusal()};
        case DeskFrameReader::Result::Frame:
            break;
        }
        const auto payload = m_reader.payload();
        auto message = std::make_unique<linkctl::CMsg2>();
        // One frame carries exactly one message: nothing short, nothing left over.
        if (message->Parse(payload.data(), static_cast<std::uint32_t>(payload.size())) !=
            payload.size())
            return {false,
                    "malformed message in a frame of " + std::to_string(payload.size()) + " bytes"};
        into.push_back(std::move(message));
    }
}

void DeskConnection::discardInput() {
    std::array<std::uint8_t, 65536> bytes;
    // At most 16 reads of 65536 bytes, 1 MiB in all, so a desk that keeps sending cannot keep the
    // server here.
    for (int round = 0; round < 16; ++round) {
        if (::recv(m_fd.get(), bytes.data(), bytes.size(), MSG_DONTWAIT) <= 0)
            return;
    }
}

void DeskConnection::queueBytes(const std::uint8_t* data, std::size_t length, SessionId sender) {
    m_output.append(data, length);
    m_shares.queued(length, sender);
}

std::size_t DeskConnection::socketUnsent() const {
    int unsent = 0;
    // Counts only bytes not yet sent, leaving out those sent but not yet acknowledged.
    if (::ioctl(m_fd.get(), SIOCOUTQNSD, &unsent) != 0 || unsent < 0)
        return 0;
    return static_cast<std::size_t>(unsent);
}

OutputBuffer::FlushResult DeskConnection::flush() {
    // The drop in pending bytes is what the socket took, and it is counted even when the flush
    // ends in failure.
    const std::size_t before = m_output.pending();
    const OutputBuffer::FlushResult result = m_output.flushTo(m_fd.get());
    m_shares.taken(before - m_output.pending());
    return result;
}

} // namespace hubsim
