#pragma once

// A hive file's text and the hive's tree. Every key in a hive file lies under
// the hive's root name ("HKEY_CURRENT_USER"); a key outside it makes the file
// one that does not parse.

#include "platform/registry/HiveKey.h"
#include "platform/registry/RegFile.h"

#include <string>
#include <string_view>
#include <variant>

namespace registry {

std::variant<HiveKey, RegFileError> parseHive(std::string_view rootName, std::string_view text);

std::string formatHive(std::string_view rootName, const HiveKey& root);

} // namespace registry
