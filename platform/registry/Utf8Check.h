#pragma once

#include <string_view>

namespace registry {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// A hive file that is not is refused rather than read with characters lost.
bool isValidUtf8(std::string_view text);

// Only 7-bit characters: the same bytes in UTF-8 and in Windows-1252.
bool isAscii(std::string_view text);

} // namespace registry
