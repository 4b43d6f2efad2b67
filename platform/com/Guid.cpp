/*
 * Converts GUIDs to and from their braced text and hashes them. Both directions go through a
 * 16-byte array in text order, built with shifts, so the result does not depend on the machine's
 * byte order and the text loops need not know the fields.
 */
#include "platform/com/Guid.h"

#include <array>
#include <cstdint>

namespace com {
namespace {

// The 16 bytes of a GUID in the order its text shows them.
std::array<BYTE, 16> textOrderBytes(const GUID& guid) {
    std::array<BYTE, 16> bytes{};
    // Highest byte first: 0x6B29FC40 gives 6B, 29, FC, 40.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<BYTE>(guid.Data1 >> (24 - 8 * i));
    bytes[4] = static_cast<BYTE>(guid.Data2 >> 8);
    bytes[5] = static_cast<BYTE>(guid.Data2);
    bytes[6] = static_cast<BYTE>(guid.Data3 >> 8);
    bytes[7] = static_cast<BYTE>(guid.Data3);
    for (int i = 0; i < 8; ++i)
        bytes[8 + i] = guid.Data4[i];
    return bytes;
}

GUID fromTextOrderBytes(const std::array<BYTE, 16>& bytes) {
    GUID guid{};
    for (int i = 0; i < 4; ++i)
        guid.Data1 = (guid.Data1 << 8) | bytes[i];
    guid.Data2 = static_cast<WORD>((bytes[4] << 8) | bytes[5]);
    guid.Data3 = static_cast<WORD>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = bytes[8 + i];
    return guid;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // Negative, so that it cannot be confused with the digit 0.
    return -1;
}

// Positions of the hyphens in the braced text.
constexpr std::array<std::size_t, 4> kHyphens{9, 14, 19, 24};
// Two braces, 32 digits and 4 hyphens.
constexpr std::size_t kTextLength = 38;

bool isHyphenPosition(std::size_t position) {
    for (std::size_t hyphen : kHyphens) {
        if (position == hyphen)
            return true;
    }
    return false;
}

} // namespace

std::string guidToString(const GUID& guid) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const auto bytes = textOrderBytes(guid);
    std::string text = "{";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A hyphen before these bytes groups the digits 8-4-4-4-12.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    text += '}';
    return text;
}

std::optional<GUID> guidFromString(std::string_view text) {
    // The length is tested first, so front and back are not reached on an empty text.
    if (text.size() != kTextLength || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    std::array<BYTE, 16> bytes{};
    std::size_t nibble = 0;
    for (std::size_t position = 1; position + 1 < text.size(); ++position) {
        const char c = text[position];
        if (isHyphenPosition(position)) {
            if (c != '-')
                return std::nullopt;
            continue;
        }
        const int value = hexValue(c);
        if (value < 0)
            return std::nullopt;
        // Two digits make a byte: for "6B" the first stores 0x06, the second shifts it up and
        // gives 0x6B. The fixed length leaves exactly 32 digits, so nibble / 2 stays below 16.
        bytes[nibble / 2] = static_cast<BYTE>((bytes[nibble / 2] << 4) | value);
        ++nibble;
    }
    return fromTextOrderBytes(bytes);
}

std::size_t GuidHash::operator()(const GUID& guid) const {
    std::size_t hash = 0;
    // Equal GUIDs give equal bytes and so equal hashes; overflow just wraps, as size_t is
    // unsigned.
    for (BYTE byte : textOrderBytes(guid))
        hash = hash * 131 + byte;
    return hash;
}

} // namespace com
