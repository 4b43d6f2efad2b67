#pragma once

// Texts crossing the control's COM face: a BSTR from the desk becomes an 8-bit
// text in the ANSI code page, up to its first NUL, living as long as the method
// that converted it; a null BSTR becomes a missing text. And back: a received
// 8-bit text becomes a BSTR, a missing one a null BSTR.

#include "platform/com/Bstr.h"

#include <optional>
#include <string>

namespace linkctl {

class AnsiText {
public:
    explicit AnsiText(BSTR text);

    // The text, or null when it is missing.
    const char* get() const { return m_text ? m_text->c_str() : nullptr; }

private:
    std::optional<std::string> m_text;
};

com::Bstr wideText(const char* ansi);

} // namespace linkctl
