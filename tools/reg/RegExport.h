#pragma once

#include "tools/reg/RegArguments.h"

// Writes the key and everything below it to a file in the registry editor's
// export format (UTF-8). Asks before replacing a file unless /y is given.
// Returns the exit code.
int runRegExport(const RegArguments& arguments);
