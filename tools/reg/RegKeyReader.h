#pragma once

// Reads keys through the registry calls, for listings and exports.

#include "platform/registry/HiveKey.h"
#include "platform/registry/Registry.h"

#include <string>
#include <vector>

// The key's values in their order.
LONG readRegValues(HKEY key, std::vector<registry::HiveValue>& values);

// The names and classes of the key's subkeys, as keys without content.
LONG readRegSubkeys(HKEY key, std::vector<registry::HiveKey>& subkeys);

// The key's values and everything below it.
LONG readRegKeyTree(HKEY key, registry::HiveKey& tree);
