/*
 * Builds and splits numbers byte by byte with shifts, so neither the host's byte order nor the
 * pointer's alignment matters. Callers guarantee the 2 or 4 bytes; the writers return the position
 * after them, so writes can be chained.
 */
#pragma once

// Big-endian reads and writes of the link protocol's numbers.

#include <cstdint>

namespace linkctl {

inline std::uint16_t readBigEndian16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

inline std::uint32_t readBigEndian32(const std::uint8_t* p) {
    // Each byte is widened first: as a signed int, 0x80 << 24 would not fit.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

inline std::uint8_t* writeBigEndian16(std::uint8_t* p, std::uint16_t value) {
    p[0] = static_cast<std::uint8_t>(value >> 8);
    p[1] = static_cast<std::uint8_t>(value);
    return p + 2;
}

inline std::uint8_t* writeBigEndian32(std::uint8_t* p, std::uint32_t value) {
    p[0] = static_cast<std::uint8_t>(value >> 24);
    p[1] = static_cast<std::uint8_t>(value >> 16);
    p[2] = static_cast<std::uint8_t>(value >> 8);
    p[3] = static_cast<std::uint8_t>(value);
    return p + 4;
}

} // namespace linkctl
