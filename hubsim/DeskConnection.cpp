/*
 * Reads and writes framed messages on one desk's socket. Received bytes go one at a time through
 * the frame reader, whose finished payloads come back through OnFrame and land in the list that
 * read() was given. A copy of the frame header is kept alongside, so that refusalReason can say
 * what was wrong. Output is only collected in a buffer here; sending it is a separate flush.
 */
#include "hubsim/DeskConnection.h"

#include "linkctl/message/BigEndian.h"
#include "linkctl/message/CMsg2.h"
#include "linkctl/transport/FrameFormat.h"

#include <cerrno>
#include <cstring>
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
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return {};
        return {false, std::string("read failed: ") + std::strerror(errno)};
    }
    m_inbox = &into;
    for (ssize_t i = 0; i < count; ++i) {
        if (m_frameOffset < m_header.size())
            m_header[m_frameOffset] = bytes[static_cast<std::size_t>(i)];
        // Counted before PutByte, because OnFrame sets the offset back to 0 when a frame is
        // complete; counting afterwards would start the next header at index 1.
        ++m_frameOffset;
        if (!m_reader.PutByte(bytes[static_cast<std::size_t>(i)])) {
            m_inbox = nullptr;
            return {false, refusalReason()};
        }
    }
    m_inbox = nullptr;
    return {};
}

void DeskConnection::discardInput() {
    std::array<std::uint8_t, 65536> bytes;
    // Bounded to 16 reads of 64 KiB, 1 MiB in all, so a desk that keeps sending cannot hold up the
    // event loop.
    for (int round = 0; round < 16; ++round) {
        if (::recv(m_fd.get(), bytes.data(), bytes.size(), MSG_DONTWAIT) <= 0)
            return;
    }
}

bool DeskConnection::queue(const linkctl::CMsg2& message) {
    const std::uint16_t size = message.GetEncodedSize();
    if (size == 0)
        return false;
    std::uint8_t* frame = m_output.extend(linkctl::FrameHeaderSize + size);
    linkctl::writeFrameHeader(frame, size);
    message.Encode(frame + linkctl::FrameHeaderSize);
    return true;
}

void DeskConnection::queueBytes(const std::uint8_t* data, std::size_t length) {
    m_output.append(data, length);
}

bool DeskConnection::OnFrame(const BYTE* payload, DWORD length) {
    m_frameOffset = 0;
    auto message = std::make_unique<linkctl::CMsg2>();
    // One frame carries exactly one message: nothing short, nothing left over.
    if (length == 0 || message->Parse(payload, length) != length) {
        // Remembered because the header was sound in this case, and refusalReason would otherwise
        // blame the check word.
        m_payloadRefused = true;
        return false;
    }
    m_inbox->push_back(std::move(message));
    return true;
}

std::string DeskConnection::refusalReason() const {
    const std::uint32_t length = linkctl::readBigEndian32(m_header.data());
    if (m_payloadRefused)
        return "malformed message in a frame of " + std::to_string(length) + " bytes";
    // The offset was counted before the refusal, so 4 means that the fourth byte, the last of the
    // length, was the one refused.
    if (m_frameOffset == 4)
        return "frame length " + std::to_string(length) + " is above " +
               std::to_string(linkctl::MaxReceivedPayload);
    return "bad check word in a frame of length " + std::to_string(length);
}

} // namespace hubsim
