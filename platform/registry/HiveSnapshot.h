#pragma once

// One version of a hive file as read: its bytes and the keys they hold.
// Shared as const between threads and between the cache and readers.

#include "platform/registry/HiveKey.h"
#include "platform/win32/WinError.h"

#include <string>

namespace registry {

struct HiveSnapshot {
    enum class State {
        Missing,    // no file yet: an empty hive
        Parsed,     // root holds the file's keys
        Corrupt,    // does not parse: reads see an empty hive, writes are refused
        Unreadable, // readError says why
    };

    State state = State::Missing;
    LONG readError = ERROR_SUCCESS;
    std::string text; // the file's bytes (Parsed, Corrupt)
    HiveKey root;     // named after the hive's root; empty unless Parsed
};

} // namespace registry
