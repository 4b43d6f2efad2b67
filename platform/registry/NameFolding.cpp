#include "platform/registry/NameFolding.h"

#include <array>
#include <cstdint>

namespace registry {
namespace {

// Upper case of every Windows-1252 byte. Letters without a single upper-case
// letter of their own in the code page (such as the sharp s) stay as they are.
constexpr std::array<unsigned char, 256> makeUpperTable()
{
    std::array<unsigned char, 256> table{};
    for (unsigned i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(i);
    for (unsigned c = 'a'; c <= 'z'; ++c)
        table[c] = static_cast<unsigned char>(c - 0x20);
    for (unsigned c = 0xE0; c <= 0xFE; ++c) {
        if (c != 0xF7) // division sign
            table[c] = static_cast<unsigned char>(c - 0x20);
    }
    table[0x9A] = 0x8A; // s caron
    table[0x9C] = 0x8C; // oe ligature
    table[0x9E] = 0x8E; // z caron
    table[0xFF] = 0x9F; // y diaeresis
    return table;
}

constexpr std::array<unsigned char, 256> s_upper = makeUpperTable();

char upper(char c)
{
    return static_cast<char>(s_upper[static_cast<std::uint8_t>(c)]);
}

} // namespace

std::string foldName(std::string_view name)
{
    std::string folded(name.size(), '\0');
    for (std::size_t i = 0; i < name.size(); ++i)
        folded[i] = upper(name[i]);
    return folded;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i]))
            return false;
    }
    return true;
}

} // namespace registry
