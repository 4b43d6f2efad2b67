#pragma once

// A value as "reg query" lists it: "    Name    REG_SZ    text".

#include "platform/registry/HiveKey.h"

#include <string>

// UTF-8, without the line end. The default value is named "(Default)".
std::string regValueLine(const registry::HiveValue& value);
