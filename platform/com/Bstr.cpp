/*
 * Allocates each string as one malloc block: a 32-bit byte count, the characters, then a NUL, with
 * the BSTR pointing just past the count. Freeing and measuring step back over that count, so they
 * work only on pointers that SysAllocStringLen made. com::Bstr builds on these functions, turning
 * a failed allocation into std::bad_alloc and passing ownership on by exchanging its pointer with
 * null.
 */
#include "platform/com/Bstr.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace {

// The byte count that precedes the characters.
using LengthPrefix = std::uint32_t;

// Keeps prefix, characters and NUL within 32 bits together: (4294967295 - 4 - 2) / 2 = 2147483644
// characters.
constexpr UINT kMaxLength =
    (std::numeric_limits<LengthPrefix>::max() - sizeof(LengthPrefix) - sizeof(OLECHAR)) /
    sizeof(OLECHAR);

char* blockOf(BSTR text) {
    return reinterpret_cast<char*>(text) - sizeof(LengthPrefix);
}

std::size_t nulTerminatedLength(const OLECHAR* text) {
    std::size_t length = 0;
    while (text[length] != u'\0')
        ++length;
    return length;
}

} // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
    if (length > kMaxLength)
        return nullptr;
    const std::size_t bytes = std::size_t{length} * sizeof(OLECHAR);
    auto* block = static_cast<char*>(std::malloc(sizeof(LengthPrefix) + bytes + sizeof(OLECHAR)));
    if (!block)
        return nullptr;
    // Bytes, not characters: u"abc" stores 6, which SysStringLen halves to 3.
    const auto prefix = static_cast<LengthPrefix>(bytes);
    std::memcpy(block, &prefix, sizeof prefix);
    auto* characters = reinterpret_cast<BSTR>(block + sizeof(LengthPrefix));
    if (text)
        std::memcpy(characters, text, bytes);
    else
        std::memset(characters, 0, bytes);
    characters[length] = u'\0';
    return characters;
}

BSTR SysAllocString(const OLECHAR* text) {
    if (!text)
        return nullptr;
    const std::size_t length = nulTerminatedLength(text);
    // Checked before the cast, which would wrap 4294967297 to 1 and slip past the check in
    // SysAllocStringLen.
    if (length > kMaxLength)
        return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(length));
}

void SysFreeString(BSTR text) {
    if (text)
        std::free(blockOf(text));
}

UINT SysStringLen(BSTR text) {
    if (!text)
        return 0;
    LengthPrefix bytes = 0;
    std::memcpy(&bytes, blockOf(text), sizeof bytes);
    return bytes / sizeof(OLECHAR);
}

namespace com {

Bstr::Bstr(std::u16string_view text) {
    if (text.size() > kMaxLength)
        throw std::bad_alloc();
    m_text = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!m_text)
        throw std::bad_alloc();
}

Bstr Bstr::adopt(BSTR text) {
    Bstr result;
    result.m_text = text;
    return result;
}

Bstr Bstr::copyOf(BSTR text) {
    if (!text)
        return {};
    return Bstr(std::u16string_view(text, SysStringLen(text)));
}

Bstr::Bstr(const Bstr& other)
    : Bstr(copyOf(other.m_text)) {}

Bstr& Bstr::operator=(const Bstr& other) {
    // The copy is complete before move assignment frees the old text, so a bad_alloc leaves this
    // string unchanged.
    if (this != &other)
        *this = copyOf(other.m_text);
    return *this;
}

Bstr::Bstr(Bstr&& other) noexcept
    : m_text(std::exchange(other.m_text, nullptr)) {}

Bstr& Bstr::operator=(Bstr&& other) noexcept {
    // The inner exchange empties other; the outer one stores its text here and yields the old text
    // to free.
    if (this != &other)
        SysFreeString(std::exchange(m_text, std::exchange(other.m_text, nullptr)));
    return *this;
}

Bstr::~Bstr() {
    SysFreeString(m_text);
}

BSTR Bstr::detach() {
    return std::exchange(m_text, nullptr);
}

BSTR* Bstr::put() {
    SysFreeString(std::exchange(m_text, nullptr));
    return &m_text;
}

} // namespace com
