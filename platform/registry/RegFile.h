#pragma once

// A file in the registry editor's text export format, as read from disk: the
// hive files, and the files that "reg import" takes.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Orvane Systems\Scora_Language]
//   ;Class="cls?"
//   "APP"="Scora_EN.exe"
//   "Count"=dword:0000000a
//   @="the default value"
//   "Other"=hex(7):61,00,62,00,00
//
// The file is UTF-8; names and texts are kept in memory as Windows-1252 bytes.
// How every value maps to its text form, so that every stored byte sequence
// comes back exactly:
//   "Name"="text"      REG_SZ whose data holds no NUL, CR or LF; the data is the
//                      text's bytes exactly, with no terminating NUL added.
//                      Escapes: \\ for a backslash, \" for a quote.
//   "Name"=dword:hhhhhhhh
//                      REG_DWORD of exactly 4 bytes (little-endian number).
//   "Name"=hex:bb,bb   REG_BINARY, the bytes as given.
//   "Name"=hex(t):bb   any other type t (hexadecimal), and REG_SZ or REG_DWORD
//                      data that the forms above cannot hold exactly (a NUL,
//                      such as a terminating one, a line break, or a DWORD that
//                      is not 4 bytes long). The bytes are those given at the
//                      registry's 8-bit interface, texts in Windows-1252.
//   @=...              the key's default value, in any of the forms above.
// Long hex lists continue on the next line after a trailing backslash.
// A comment line ";Class="text"" directly below a key's line, before its
// values, holds the key's class; other tools read it as a comment.
// Lines starting with ';' are comments; blank lines are ignored; CR LF line
// ends are accepted. Deleting entries ("[-Key]", "Name"=-) is not part of
// this format. A key lies at most 512 levels below the root its name begins
// with (kMaxKeyDepth); a deeper one makes the file one that does not parse.

#include "platform/registry/HiveKey.h"

#include <optional>
#include <string>
#include <vector>

namespace registry {

inline constexpr const char* kRegFileSignature = "Windows Registry Editor Version 5.00";

struct RegFileSection {
    std::string keyName; // the full name between the brackets, Windows-1252
    int line = 0;
    std::optional<std::string> keyClass;
    std::vector<HiveValue> values; // in file order; a repeated name is repeated here
};

struct RegFile {
    std::vector<RegFileSection> sections;
};

struct RegFileError {
    int line = 0; // 1-based
    std::string message;
};

} // namespace registry
