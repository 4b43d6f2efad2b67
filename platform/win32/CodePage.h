#pragma once

// The ANSI code page of the system, Windows-1252: what 8-bit texts mean where
// a Windows program would use the "A" interfaces. Characters that the code page
// cannot hold become '?'. Its five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the C1 controls of the same number, both ways, so every byte survives a
// round trip.

#include <string>
#include <string_view>

namespace win32 {

// Whether the code page holds the character, so that it survives the way to
// 8 bits and back.
bool isAnsiCharacter(char32_t codePoint);

std::u16string ansiToWide(std::string_view ansi);
std::string wideToAnsi(std::u16string_view wide);

std::string ansiToUtf8(std::string_view ansi);
// Invalid UTF-8 sequences become '?' too, one for each ill-formed part.
std::string utf8ToAnsi(std::string_view utf8);

// Invalid UTF-8 sequences, and UTF-16 surrogates without their partner, become '?'.
std::u16string utf8ToWide(std::string_view utf8);
std::string wideToUtf8(std::u16string_view wide);

} // namespace win32
