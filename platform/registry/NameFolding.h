#pragma once

// Key and value names compare without regard to case, as the registry's callers
// expect. Names are Windows-1252 bytes, so folding covers that code page's
// letters, not only ASCII.

#include <string>
#include <string_view>

namespace registry {

// The name in upper case, as used for lookups; the stored name keeps its case.
std::string foldName(std::string_view name);

bool sameName(std::string_view a, std::string_view b);

} // namespace registry
