#pragma once

// The keys and values of one hive in memory: a tree of keys, each with its
// class, its values and its subkeys in the order they were created. Names and
// texts are Windows-1252 bytes; a value's data is kept as the exact bytes it
// was given.
//
// A plain value type: copying copies the whole tree. Not thread-safe; the hive
// cache shares trees only as const.

#include "platform/registry/KeyPath.h"
#include "platform/registry/NamedList.h"
#include "platform/win32/WinTypes.h"

#include <cstddef>
#include <string>

namespace registry {

struct HiveValue {
    std::string name; // empty for the key's default value
    DWORD type = 0;
    std::string data;

    friend bool operator==(const HiveValue&, const HiveValue&) = default;
};

struct HiveKey {
    std::string name;
    std::string keyClass;
    NamedList<HiveValue> values;
    NamedList<HiveKey> subkeys;

    const HiveKey* find(const KeyPath& path) const;
    HiveKey* find(const KeyPath& path);

    // How many elements of the path, from the first, exist below this key.
    std::size_t existingDepth(const KeyPath& path) const;

    // Creates every missing key on the path and returns the last one.
    // createdAny: some key was created; createdLast: the last one was.
    HiveKey& ensure(const KeyPath& path, bool& createdAny, bool& createdLast);
};

} // namespace registry
