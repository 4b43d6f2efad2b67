#pragma once

// The frame that carries one encoded message on the link's TCP stream, the same
// in both directions (all numbers big-endian):
//
//   offset 0  length L of the payload (uint32)
//   offset 4  check word: L ^ FrameCheckMask (uint32)
//   offset 8  L bytes: the encoded message
//
// Both ends of the link take the mask from here, so the link control and the
// stand-in server can never disagree on it. Every byte of the mask is non-zero,
// so a run of zero bytes never passes for a frame header.

#include <cstddef>
#include <cstdint>

namespace linkctl {

inline constexpr std::uint32_t FrameCheckMask = 0x9E3779B9u;

inline constexpr std::size_t FrameHeaderSize = 8;

// The largest payload that the link control accepts; it sends up to 65535 bytes.
inline constexpr std::uint32_t MaxReceivedPayload = 8192;

constexpr std::uint32_t frameCheckWord(std::uint32_t payloadLength) {
    return payloadLength ^ FrameCheckMask;
}

// Writes the eight header bytes of a frame with the given payload length.
constexpr void writeFrameHeader(std::uint8_t* out, std::uint32_t payloadLength) {
    const std::uint32_t words[2] = {payloadLength, frameCheckWord(payloadLength)};
    for (std::uint32_t word : words) {
        *out++ = static_cast<std::uint8_t>(word >> 24);
        *out++ = static_cast<std::uint8_t>(word >> 16);
        *out++ = static_cast<std::uint8_t>(word >> 8);
        *out++ = static_cast<std::uint8_t>(word);
    }
}

} // namespace linkctl
