#pragma once

// BSTR: the string of COM calls. UTF-16, length-prefixed (so it may hold NULs),
// NUL-terminated after its length, and null allowed: a null BSTR is a string
// that is not there, which callers may treat differently from an empty one.
//
// Memory: the Sys* functions allocate and free; whoever holds a BSTR frees it
// once (com::Bstr and VARIANT do that for you).

#include "platform/win32/WinTypes.h"

#include <string_view>

using OLECHAR = char16_t;
using BSTR = OLECHAR*;

// A copy of the NUL-terminated text; null for a null text or when memory runs out.
BSTR SysAllocString(const OLECHAR* text);
// length characters copied from text, or zeros when text is null. Null when
// memory runs out.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
// Characters, not counting the terminating NUL; 0 for a null BSTR.
UINT SysStringLen(BSTR text);

namespace com {

// Owns one BSTR (possibly null) and frees it when it goes. Copies copy the text.
// Thread: a plain value.
class Bstr {
public:
    Bstr() = default; // null
    // Throws std::bad_alloc when memory runs out.
    explicit Bstr(std::u16string_view text);
    // Takes over a BSTR the caller owns.
    static Bstr adopt(BSTR text);
    // A copy of text with its length (a null text stays null).
    static Bstr copyOf(BSTR text);

    Bstr(const Bstr& other);
    Bstr& operator=(const Bstr& other);
    Bstr(Bstr&& other) noexcept;
    Bstr& operator=(Bstr&& other) noexcept;
    ~Bstr();

    BSTR get() const { return m_text; }
    bool isNull() const { return m_text == nullptr; }
    UINT length() const { return SysStringLen(m_text); }
    std::u16string_view view() const { return {m_text ? m_text : u"", length()}; }

    [[nodiscard]] BSTR detach();
    // For out parameters: frees what is held and returns the slot to fill.
    BSTR* put();

private:
    BSTR m_text = nullptr;
};

} // namespace com
