/*
 * Deletes a single value when the arguments name one, otherwise a whole key tree. Both paths first
 * check that the target exists, then ask unless forced, and only then delete, so the user is never
 * asked about something that is not there.
 */
#include "tools/reg/RegDelete.h"

#include "tools/reg/RegConsole.h"
#include "tools/reg/RegKeyHolder.h"
#include "tools/reg/RegKeyName.h"

namespace {

int deleteValue(const RegKeyName& name, const std::string& utf8ValueName, bool force)
{
    const std::string valueName = fromConsole(utf8ValueName);
    RegKeyHolder key;
    // The query right serves the existence check, the set right the deletion.
    LONG result = RegOpenKeyExA(name.root, name.subKey.c_str(), 0,
                                KEY_QUERY_VALUE | KEY_SET_VALUE, key.receive());
    // With null for every output the call only tells whether the value exists.
    if (result == ERROR_SUCCESS)
        result = RegQueryValueExA(key.get(), valueName.c_str(), nullptr, nullptr, nullptr, nullptr);
    if (result != ERROR_SUCCESS)
        return failWith(result);
    const std::string shownName = valueName.empty() ? "(Default)" : utf8ValueName;
    if (!force && !confirm("Delete the registry value " + shownName))
        return cancelled();
    if (const LONG deleted = RegDeleteValueA(key.get(), valueName.c_str()))
        return failWith(deleted);
    printSuccess();
    return 0;
}

int deleteKey(const RegKeyName& name, bool force)
{
    // An empty subKey would aim the deletion at the root itself.
    if (name.subKey.empty())
        return fail("Invalid key name: a root key cannot be deleted.");
    {
        // Opened only to report a missing or unreadable key before the question. The block closes
        // the handle again, so this function holds none on the key while the tree is deleted.
        RegKeyHolder key;
        if (const LONG result =
                RegOpenKeyExA(name.root, name.subKey.c_str(), 0, KEY_READ, key.receive()))
            return failWith(result);
    }
    if (!force && !confirm("Permanently delete the registry key " + toConsole(name.fullName())))
        return cancelled();
    if (const LONG result = RegDeleteTreeA(name.root, name.subKey.c_str()))
        return failWith(result, toConsole(name.fullName()));
    printSuccess();
    return 0;
}

} // namespace

int runRegDelete(const RegArguments& arguments)
{
    const auto name = parseRegKeyName(fromConsole(arguments.key), RootSpelling::ShortOrLong);
    if (!name)
        return fail("Invalid key name.");
    if (arguments.valueName)
        return deleteValue(*name, *arguments.valueName, arguments.force);
    return deleteKey(*name, arguments.force);
}
