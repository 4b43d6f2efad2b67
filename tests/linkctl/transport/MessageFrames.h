#pragma once

// The server's side of the link in tests: messages encoded into frames and
// sent on a descriptor, and frames read back into messages.

#include "linkctl/message/CMsg2.h"
#include "tests/linkctl/transport/FrameBytes.h"
#include "tests/linkctl/transport/LoopbackServer.h"

#include <cstdint>
#include <memory>
#include <sys/socket.h>
#include <vector>

namespace linkctl::test {

inline std::vector<std::uint8_t> encoded(const CMsg2& message) {
    std::vector<std::uint8_t> bytes(message.GetEncodedSize());
    message.Encode(bytes.data());
    return bytes;
}

inline bool sendBytes(const Descriptor& peer, const std::vector<std::uint8_t>& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(peer.fd(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

inline bool sendMessage(const Descriptor& peer, const CMsg2& message) {
    return sendBytes(peer, frame(encoded(message)));
}

// The next frame's message, or null when the stream ends or is no frame.
inline std::unique_ptr<CMsg2> receiveMessage(const Descriptor& peer) {
    const std::vector<std::uint8_t> header = peer.receive(FrameHeaderSize);
    if (header.size() != FrameHeaderSize)
        return nullptr;
    const std::uint32_t length = (std::uint32_t{header[0]} << 24) |
                                 (std::uint32_t{header[1]} << 16) |
                                 (std::uint32_t{header[2]} << 8) | header[3];
    if (frameHeader(length, frameCheckWord(length)) != header)
        return nullptr;
    const std::vector<std::uint8_t> payload = peer.receive(length);
    auto message = std::make_unique<CMsg2>();
    if (payload.size() != length || message->Parse(payload.data(), length) != length)
        return nullptr;
    return message;
}

inline std::unique_ptr<CMsg2> messageWithId(std::int32_t id) {
    auto message = std::make_unique<CMsg2>();
    message->SetId(id);
    return message;
}

} // namespace linkctl::test
