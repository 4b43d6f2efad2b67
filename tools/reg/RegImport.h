#pragma once

#include "tools/reg/RegArguments.h"

// Adds the keys and values of a file in the registry editor's export format.
// Keys must be written with the roots' long names. A file that does not parse
// changes nothing. Returns the exit code.
int runRegImport(const RegArguments& arguments);
