/*
 * Builds a frame as eight header bytes, the length and then the check word, followed by the
 * payload. The pieces join with operator+, so a test can chain frames or put a bad header before a
 * good one.
 */
#pragma once

// Frames written out byte by byte, for feeding a reader or checking a writer.

#include "linkctl/transport/FrameFormat.h"

#include <cstdint>
#include <vector>

namespace linkctl::test {

inline std::vector<std::uint8_t> frameHeader(std::uint32_t length, std::uint32_t checkWord) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t word : {length, checkWord}) {
        // The most significant byte goes first: 0x2001 becomes 00 00 20 01.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(word >> shift));
    }
    return bytes;
}

inline std::vector<std::uint8_t> frame(const std::vector<std::uint8_t>& payload) {
    const auto length = static_cast<std::uint32_t>(payload.size());
    std::vector<std::uint8_t> bytes = frameHeader(length, length ^ FrameCheckMask);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

inline std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a,
                                           const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace linkctl::test
