#pragma once

// Reads the text of a registry file (RegFile.h) without interpreting the key
// names: which hive or root a section belongs to is the caller's business.

#include "platform/registry/RegFile.h"

#include <string_view>
#include <variant>

namespace registry {

class RegFileParser {
public:
    static std::variant<RegFile, RegFileError> parse(std::string_view utf8Text);
};

} // namespace registry
