#pragma once

// The desk build chosen under LanguageKey, read afresh before each start: the
// current user's "APP" value (the key is created there when it is missing),
// else the machine's (never created there). When the current user's key cannot
// be opened or created, what the previous read found stands.
//
// A value of any registry type counts, as its bytes up to the first NUL. A value
// that does not fit the 260-byte buffer with its terminating NUL, or that is
// empty, counts as missing: the next source follows. (The desk stores an empty
// value when its language list is missing and the user picks "English"; taken
// as a file name it would leave the launcher nothing it could start.)
//
// One thread.

#include <optional>
#include <string>

inline constexpr const char* LanguageKey = "Software\\Orvane Systems\\Scora_Language";

class LanguageChoice {
public:
    // The program file named by the value (ANSI text), or nothing when no
    // source holds a usable one.
    std::optional<std::string> read();

private:
    std::optional<std::string> m_found;
};
