#pragma once

// Writes keys in the registry editor's text export format (RegFile.h): the
// hive files, and the files that "reg export" makes.

#include "platform/registry/HiveKey.h"

#include <string>
#include <string_view>

namespace registry {

class RegFileWriter {
public:
    // A whole file: the signature, then the key under its full name
    // ("HKEY_CURRENT_USER\Software") and every key below it, parents first.
    static std::string write(std::string_view keyName, const HiveKey& key);
};

} // namespace registry
