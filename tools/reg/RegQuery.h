#pragma once

#include "tools/reg/RegArguments.h"

// Lists a key's values and subkeys, or one value. Returns the exit code.
int runRegQuery(const RegArguments& arguments);
