#pragma once

// A key's path below a root or a hive, one name per element.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

using KeyPath = std::vector<std::string>;

// Windows' limits. A key lies at most kMaxKeyDepth levels below its hive's
// root; holding every tree to that also keeps the walks over a tree (writing,
// copying, freeing it) within the stack. A key's own name is at most
// kMaxKeyNameLength characters.
inline constexpr std::size_t kMaxKeyDepth = 512;
inline constexpr std::size_t kMaxKeyNameLength = 255;

// Splits at backslashes. Empty elements (a leading, doubled or trailing
// backslash) are skipped, so "Scora\" and "Scora" name the same key.
KeyPath splitKeyPath(std::string_view text);

std::string joinKeyPath(const KeyPath& path);

KeyPath concatKeyPaths(const KeyPath& head, const KeyPath& tail);

// Whether a key or value name, or a key's class, can be kept in a hive file:
// a line break cannot.
bool isStorableName(std::string_view name);

} // namespace registry
