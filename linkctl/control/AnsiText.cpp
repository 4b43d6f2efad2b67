/*
 * Converts texts between BSTR and the ANSI code page, keeping a null text distinct from an empty
 * one in both directions.
 */
#include "linkctl/control/AnsiText.h"

#include "platform/win32/CodePage.h"

#include <string_view>

namespace linkctl {

AnsiText::AnsiText(BSTR text) {
    if (!text)
        return;
    const std::u16string_view wide(text, SysStringLen(text));
    // Without a NUL, find returns npos and substr keeps the whole text.
    m_text = win32::wideToAnsi(wide.substr(0, wide.find(u'\0')));
}

com::Bstr wideText(const char* ansi) {
    if (!ansi)
        return {};
    return com::Bstr(win32::ansiToWide(ansi));
}

} // namespace linkctl
