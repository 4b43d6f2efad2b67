// Writes the frame reader's seed corpus into the folder given: small streams of
// frames, framed with the link's own mask, so that no binary file is kept in the
// source tree.

#include "linkctl/transport/FrameFormat.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes header(std::uint32_t length, std::uint32_t checkWord) {
    Bytes bytes(linkctl::FrameHeaderSize);
    linkctl::writeFrameHeader(bytes.data(), length);
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<std::uint8_t>(checkWord >> (24 - 8 * i));
    return bytes;
}

Bytes frame(const Bytes& payload) {
    const auto length = static_cast<std::uint32_t>(payload.size());
    Bytes bytes = header(length, linkctl::frameCheckWord(length));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An empty message with id 5.
const Bytes EmptyMessage = {0x00, 0x00, 0x00, 0x05, 0x00, 0x00};
// The reply to the login: id -1, "RET_" = 1.
const Bytes LoginReply = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x01, 0x52, 0x45,
                          0x54, 0x5F, 0x01, 0x00, 0x00, 0x00, 0x01};
// A text to the desks: id 21, "TTYP" = 4, "TEXT" = "hi".
const Bytes DeskText = {0x00, 0x00, 0x00, 0x15, 0x00, 0x02, 0x54, 0x54, 0x59,
                        0x50, 0x01, 0x00, 0x00, 0x00, 0x04, 0x54, 0x45, 0x58,
                        0x54, 0x02, 0x00, 0x03, 0x68, 0x69, 0x00};
// The other field types: Byte, Int16, UInt16Array, and a nested empty message.
const Bytes OtherTypes = {0x00, 0x00, 0x00, 0x01, 0x00, 0x04, 0x42, 0x59, 0x54, 0x45, 0x07,
                          0xFF, 0x53, 0x48, 0x52, 0x54, 0x08, 0xFF, 0xFF, 0x41, 0x52, 0x52,
                          0x5F, 0x04, 0x00, 0x02, 0x00, 0x01, 0x00, 0x02, 0x4E, 0x45, 0x53,
                          0x54, 0x06, 0x00, 0x06, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00};

Bytes largestFrame() {
    // A message with one String field that fills the largest payload.
    const std::uint16_t textLength = linkctl::MaxReceivedPayload - 6 - 7;
    Bytes payload = {0x00,
                     0x00,
                     0x00,
                     0x15,
                     0x00,
                     0x01,
                     0x54,
                     0x45,
                     0x58,
                     0x54,
                     0x02,
                     static_cast<std::uint8_t>(textLength >> 8),
                     static_cast<std::uint8_t>(textLength)};
    payload.resize(linkctl::MaxReceivedPayload, 'x');
    return frame(payload);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const std::vector<std::pair<const char*, Bytes>> seeds = {
        {"empty-message", frame(EmptyMessage)},
        {"login-reply", frame(LoginReply)},
        {"back-to-back", frame(LoginReply) + frame(DeskText) + frame(EmptyMessage)},
        {"other-types", frame(OtherTypes)},
        {"largest", largestFrame()},
        {"too-long-then-frame", header(linkctl::MaxReceivedPayload + 1, 0) + frame(DeskText)},
        {"bad-check-then-frame", header(6, 6) + frame(EmptyMessage)},
        {"empty-frame-then-frame", frame({}) + frame(LoginReply)},
        {"trailing-bytes", frame(EmptyMessage + Bytes{0x00})},
    };
    for (const auto& [name, bytes] : seeds) {
        std::ofstream file(folder + "/" + name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name);
            return 1;
        }
    }
    return 0;
}
