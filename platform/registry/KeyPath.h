#pragma once

// A key's path below a root or a hive, one name per element.

#include <string>
#include <string_view>
#include <vector>

namespace registry {

using KeyPath = std::vector<std::string>;

// Splits at backslashes. Empty elements (a leading, doubled or trailing
// backslash) are skipped, so "Scora\" and "Scora" name the same key.
KeyPath splitKeyPath(std::string_view text);

std::string joinKeyPath(const KeyPath& path);

KeyPath concatKeyPaths(const KeyPath& head, const KeyPath& tail);

// Whether a key or value name, or a key's class, can be kept in a hive file:
// a line break cannot.
bool isStorableName(std::string_view name);

} // namespace registry
