// Hive files are edited by hand: whatever a file holds, reading it must not
// fail other than by refusing it, and what is written back must read back
// as itself.

#include "platform/registry/HiveText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::string_view root = "HKEY_CURRENT_USER";
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = registry::parseHive(root, text);
    const auto* hive = std::get_if<registry::HiveKey>(&parsed);
    if (!hive)
        return 0;
    const std::string written = registry::formatHive(root, *hive);
    const auto reread = registry::parseHive(root, written);
    const auto* again = std::get_if<registry::HiveKey>(&reread);
    if (!again || registry::formatHive(root, *again) != written)
        std::abort();
    return 0;
}
