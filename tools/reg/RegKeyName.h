#pragma once

// A key as the reg tool's user writes it: a root, short (HKCU) or long
// (HKEY_CURRENT_USER), then the path below it, "HKCU\Software\Orvane Systems".

#include "platform/registry/Registry.h"

#include <optional>
#include <string>
#include <string_view>

struct RegKeyName {
    HKEY root = nullptr;
    std::string rootName; // the long name
    std::string subKey;   // ANSI, without leading or doubled backslashes; may be empty

    // "HKEY_CURRENT_USER\Software\X", as listings and export files show it.
    std::string fullName() const;
};

enum class RootSpelling { ShortOrLong, LongOnly };

// ansiName is the key in the ANSI code page. None for an unknown root.
std::optional<RegKeyName> parseRegKeyName(std::string_view ansiName, RootSpelling spelling);
