/*
 * Builds one listing line from a value: name, type and data, each set off by four spaces. The type
 * decides how the raw bytes are shown: as text, as a number or as plain hex digits. Hex is also
 * the fallback for types without a form of their own and for numbers of the wrong size.
 */
#include "tools/reg/RegValueText.h"

#include "platform/registry/Registry.h"
#include "tools/reg/RegConsole.h"

#include <cstdint>
#include <cstdio>

namespace {

std::string typeName(DWORD type)
{
    switch (type) {
    case REG_NONE:
        return "REG_NONE";
    case REG_SZ:
        return "REG_SZ";
    case REG_EXPAND_SZ:
        return "REG_EXPAND_SZ";
    case REG_BINARY:
        return "REG_BINARY";
    case REG_DWORD:
        return "REG_DWORD";
    case REG_MULTI_SZ:
        return "REG_MULTI_SZ";
    case REG_QWORD:
        return "REG_QWORD";
    // A type without a name here shows as its number, so type 8 gives "0x8".
    default: {
        char text[24];
        std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(type));
        return text;
    }
    }
}

std::string hexBytes(const std::string& data)
{
    std::string text;
    char byte[3];
    for (char c : data) {
        // The cast to an unsigned byte stops sign extension; a negative char would otherwise give
        // eight digits, too many for the three-character buffer.
        std::snprintf(byte, sizeof byte, "%02X", static_cast<unsigned>(static_cast<std::uint8_t>(c)));
        text += byte;
    }
    return text;
}

std::uint64_t littleEndian(const std::string& data)
{
    std::uint64_t number = 0;
    // Starts at the last, most significant byte: 2C 01 00 00 gives 0, 0, 1, then 1 * 256 + 44 =
    // 300. Comparing before the decrement ends the loop without i dropping below zero inside it.
    for (std::size_t i = data.size(); i-- > 0;)
        number = (number << 8) | static_cast<std::uint8_t>(data[i]);
    return number;
}

// Texts end at their first NUL; the strings of a REG_MULTI_SZ are shown
// separated by "\0", as the Windows tool shows them.
std::string dataText(const registry::HiveValue& value)
{
    char number[24];
    switch (value.type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        // Without a NUL find returns npos, and substr then keeps the whole text.
        return toConsole(value.data.substr(0, value.data.find('\0')));
    case REG_MULTI_SZ: {
        std::string text = value.data;
        // Drops the closing NULs first, so that "a", NUL, "b", NUL, NUL shows as a\0b with no
        // separators at the end.
        while (!text.empty() && text.back() == '\0')
            text.pop_back();
        std::string shown;
        for (char c : text)
            shown += c == '\0' ? std::string("\\0") : std::string(1, c);
        return toConsole(shown);
    }
    case REG_DWORD:
    case REG_QWORD:
        // Only data of exactly 4 or 8 bytes is read as a number; a REG_DWORD of three bytes is
        // shown byte by byte.
        if (value.data.size() != (value.type == REG_DWORD ? 4u : 8u))
            return hexBytes(value.data);
        std::snprintf(number, sizeof number, "0x%llx",
                      static_cast<unsigned long long>(littleEndian(value.data)));
        return number;
    default:
        return hexBytes(value.data);
    }
}

} // namespace

std::string regValueLine(const registry::HiveValue& value)
{
    const std::string name = value.name.empty() ? "(Default)" : toConsole(value.name);
    return "    " + name + "    " + typeName(value.type) + "    " + dataText(value);
}
