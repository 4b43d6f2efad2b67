#pragma once

#include "tools/reg/RegArguments.h"

// Creates the key, with every missing key on its path, and sets the value
// when one is named. Returns the exit code.
int runRegAdd(const RegArguments& arguments);
