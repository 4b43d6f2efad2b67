/*
 * Turns hex text into bytes, and bytes back into text with upper-case digits and single spaces, so
 * that expected and actual encodings can be compared in one readable form.
 */
#pragma once

// Test vectors are written as hex text ("00 00 00 0D 00 03 ..."), so tables
// read like protocol dumps.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace linkctl::test {

inline std::vector<std::uint8_t> hexBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    int high = -1;
    for (char c : text) {
        int nibble = -1;
        if (c >= '0' && c <= '9')
            nibble = c - '0';
        else if (c >= 'A' && c <= 'F')
            nibble = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            nibble = c - 'a' + 10;
        // Spaces and other characters are skipped without touching a pending high digit, so "0 D"
        // still gives 0x0D.
        if (nibble < 0)
            continue;
        if (high < 0) {
            high = nibble;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + nibble));
            high = -1;
        }
    }
    // A lone last digit is dropped: "0D 1" gives one byte.
    return bytes;
}

inline std::string hexText(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

} // namespace linkctl::test
