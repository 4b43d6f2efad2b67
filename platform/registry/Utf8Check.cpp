/*
 * Judges byte strings in one forward pass and stops at the first byte or sequence that fails. Both
 * checks accept an empty text.
 */
#include "platform/registry/Utf8Check.h"

#include <cstdint>

namespace registry {

bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Sequence length, the lead's payload bits and the smallest code point
        // that needs this length.
        std::size_t length = 4;
        std::uint32_t code = lead & 0x07;
        std::uint32_t minimum = 0x10000;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) != 0xF0) {
            return false;
        }
        // A sequence cut short by the end of the text is refused here, which also keeps text[i +
        // k] below within bounds.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // These tests need the whole code point: C0 80 decodes to 0, below the two-byte minimum of
        // 0x80, and ED A0 80 decodes to 0xD800, a surrogate.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

bool isAscii(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace registry
