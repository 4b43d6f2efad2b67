#pragma once

#include "tools/reg/RegArguments.h"

// Deletes one value, or the key with everything below it. Asks first unless
// /f is given. Returns the exit code.
int runRegDelete(const RegArguments& arguments);
