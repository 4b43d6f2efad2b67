/*
 * Opens the key for reading and prints either the one value asked for or all values followed by
 * the full paths of the direct subkeys. Both ways enumerate through RegKeyReader and leave the
 * layout of a value to regValueLine. Names stay ANSI while they are compared and joined, and are
 * converted on output.
 */
#include "tools/reg/RegQuery.h"

#include "platform/registry/NameFolding.h"
#include "tools/reg/RegConsole.h"
#include "tools/reg/RegKeyHolder.h"
#include "tools/reg/RegKeyName.h"
#include "tools/reg/RegKeyReader.h"
#include "tools/reg/RegValueText.h"

#include <iostream>
#include <vector>

namespace {

// Found through the enumeration, so that the name shows as it was stored.
int listOneValue(HKEY key, const RegKeyName& name, const std::string& valueName)
{
    // All values are read even for one name, and the first that sameName accepts is shown.
    std::vector<registry::HiveValue> values;
    if (const LONG result = readRegValues(key, values))
        return failWith(result);
    for (const registry::HiveValue& value : values) {
        if (!registry::sameName(value.name, valueName))
            continue;
        std::cout << '\n' << toConsole(name.fullName()) << '\n' << regValueLine(value) << "\n\n";
        return 0;
    }
    // An absent value gets the same message as an absent key.
    return failWith(ERROR_FILE_NOT_FOUND);
}

int listKey(HKEY key, const RegKeyName& name)
{
    std::vector<registry::HiveValue> values;
    std::vector<registry::HiveKey> subkeys;
    // Both lists are complete before the first line is printed, so a failure gives an error alone
    // and not half a listing.
    LONG result = readRegValues(key, values);
    if (result == ERROR_SUCCESS)
        result = readRegSubkeys(key, subkeys);
    if (result != ERROR_SUCCESS)
        return failWith(result);
    std::cout << '\n' << toConsole(name.fullName()) << '\n';
    for (const registry::HiveValue& value : values)
        std::cout << regValueLine(value) << '\n';
    // The blank line separates values from subkeys and is left out when there are no subkeys.
    if (!subkeys.empty())
        std::cout << '\n';
    for (const registry::HiveKey& subkey : subkeys)
        std::cout << toConsole(name.fullName() + '\\' + subkey.name) << '\n';
    std::cout << '\n';
    return 0;
}

} // namespace

int runRegQuery(const RegArguments& arguments)
{
    const auto name = parseRegKeyName(fromConsole(arguments.key), RootSpelling::ShortOrLong);
    if (!name)
        return fail("Invalid key name.");
    RegKeyHolder key;
    if (const LONG result = RegOpenKeyExA(name->root, name->subKey.c_str(), 0, KEY_READ,
                                          key.receive()))
        return failWith(result);
    // Tests whether a name was given, not whether it is empty: /ve arrives as "" and asks for the
    // default value.
    if (arguments.valueName)
        return listOneValue(key.get(), *name, fromConsole(*arguments.valueName));
    return listKey(key.get(), *name);
}
