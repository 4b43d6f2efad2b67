/*
 * Splits a key name at its first backslash, looks the root up in a fixed table and returns the
 * predefined handle, the root's long name and the cleaned path below it. Messages and export files
 * use the long name even if the user typed the short one.
 */
#include "tools/reg/RegKeyName.h"

#include "platform/registry/KeyPath.h"
#include "platform/registry/NameFolding.h"

#include <array>

namespace {

struct RootSpellings {
    HKEY root;
    const char* shortName;
    const char* longName;
};

const std::array<RootSpellings, 5>& roots()
{
    static const std::array<RootSpellings, 5> table = {{
        {HKEY_LOCAL_MACHINE, "HKLM", "HKEY_LOCAL_MACHINE"},
        {HKEY_CURRENT_USER, "HKCU", "HKEY_CURRENT_USER"},
        {HKEY_CLASSES_ROOT, "HKCR", "HKEY_CLASSES_ROOT"},
        {HKEY_USERS, "HKU", "HKEY_USERS"},
        {HKEY_CURRENT_CONFIG, "HKCC", "HKEY_CURRENT_CONFIG"},
    }};
    return table;
}

} // namespace

std::string RegKeyName::fullName() const
{
    return subKey.empty() ? rootName : rootName + '\\' + subKey;
}

std::optional<RegKeyName> parseRegKeyName(std::string_view ansiName, RootSpelling spelling)
{
    const std::size_t slash = ansiName.find('\\');
    const std::string_view rootPart = ansiName.substr(0, slash);
    // For "HKCU\Software\X" slash is 4, the root "HKCU" and the rest "Software\X". Without a
    // backslash slash is npos, and slash + 1 would wrap to 0 and yield the root again as its own
    // path, hence the test.
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : ansiName.substr(slash + 1);
    for (const RootSpellings& root : roots()) {
        const bool matches = registry::sameName(rootPart, root.longName) ||
                             (spelling == RootSpelling::ShortOrLong &&
                              registry::sameName(rootPart, root.shortName));
        if (matches)
            return RegKeyName{root.root, root.longName,
                              registry::joinKeyPath(registry::splitKeyPath(rest))};
    }
    return std::nullopt;
}
