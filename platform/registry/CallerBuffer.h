#pragma once

// The callers' names and texts, and handing names and data back through the
// callers' buffers, with the sizes that the registry calls report.

#include "platform/win32/WinTypes.h"

#include <string>
#include <string_view>

namespace registry {

// A caller's text; a null pointer is the empty text.
inline std::string_view textOf(const char* text) {
    return text ? std::string_view(text) : std::string_view();
}

// A text into a buffer of *size characters, NUL included. On return *size is
// the length without the NUL; when it does not fit, ERROR_MORE_DATA and
// *size is the size needed, NUL included.
LONG copyText(const std::string& text, char* buffer, DWORD* size);

// A value's data: with no buffer only the size; when the buffer is too small,
// ERROR_MORE_DATA and *size is the size needed. size may be null when buffer is.
LONG copyData(const std::string& bytes, BYTE* buffer, DWORD* size);

} // namespace registry
