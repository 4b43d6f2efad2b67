/*
 * Adds a key to the registry, and a value in it if one is named, from parsed command-line
 * arguments. The key name, type and number are checked before the registry is touched, so a bad
 * argument leaves no new key behind. Then the key is opened or created, overwriting is confirmed
 * where needed, and the value is written. Each failure returns at once, and success is printed
 * only at the end.
 */
#include "tools/reg/RegAdd.h"

#include "platform/registry/HiveKey.h"
#include "platform/registry/NameFolding.h"
#include "tools/reg/RegConsole.h"
#include "tools/reg/RegKeyHolder.h"
#include "tools/reg/RegKeyName.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace {

// Decimal, or hexadecimal after 0x, from 0 to 4294967295.
std::optional<DWORD> parseDword(const std::string& text)
{
    // strtoull would skip a leading space and accept a sign, so these are refused first.
    if (text.empty() || text.front() == '-' || text.front() == '+' || text.front() == ' ')
        return std::nullopt;
    // A bare 0x is too short to count as hexadecimal; read in base 10 it stops at the x and is
    // refused below.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    errno = 0;
    char* end = nullptr;
    const unsigned long long number = std::strtoull(text.c_str(), &end, hex ? 16 : 10);
    if (errno != 0 || *end != '\0' || number > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<DWORD>(number);
}

// The value to set from /t and /d. A text is stored as its ANSI bytes without a
// terminating NUL, as the desk stores its texts.
std::optional<registry::HiveValue> valueFrom(const RegArguments& arguments, std::string& problem)
{
    registry::HiveValue value;
    value.name = fromConsole(*arguments.valueName);
    const std::string type = arguments.type.value_or("REG_SZ");
    const std::string data = arguments.data.value_or("");
    if (registry::sameName(type, "REG_SZ")) {
        value.type = REG_SZ;
        value.data = fromConsole(data);
        return value;
    }
    if (!registry::sameName(type, "REG_DWORD")) {
        problem = "Invalid type: only REG_SZ and REG_DWORD can be added.";
        return std::nullopt;
    }
    const auto number = parseDword(data);
    if (!number) {
        problem = "Invalid value for /d: expected a number from 0 to 4294967295.";
        return std::nullopt;
    }
    value.type = REG_DWORD;
    // Appends the low byte first: 258, which is 0x102, becomes the bytes 02 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        value.data += static_cast<char>((*number >> shift) & 0xFF);
    return value;
}

// Asks for neither type nor data, only for the result; any error counts as absent.
bool valueExists(HKEY key, const std::string& name)
{
    return RegQueryValueExA(key, name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

} // namespace

int runRegAdd(const RegArguments& arguments)
{
    const auto name = parseRegKeyName(fromConsole(arguments.key), RootSpelling::ShortOrLong);
    if (!name)
        return fail("Invalid key name.");
    std::optional<registry::HiveValue> value;
    if (arguments.valueName) {
        std::string problem;
        value = valueFrom(arguments, problem);
        if (!value)
            return fail(problem);
    }
    RegKeyHolder key;
    // Opens the key if it exists and creates it otherwise; without a value name this is the only
    // change made.
    if (const LONG result =
            RegCreateKeyExA(name->root, name->subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, key.receive(), nullptr))
        return failWith(result, toConsole(name->fullName()));
    if (value) {
        const std::string shownName = value->name.empty() ? "(Default)" : toConsole(value->name);
        // The question comes last, so it is asked only without force and for a value already
        // there.
        if (!arguments.force && valueExists(key.get(), value->name) &&
            !confirm("Value " + shownName + " exists, overwrite"))
            return cancelled();
        if (const LONG result = RegSetValueExA(
                key.get(), value->name.c_str(), 0, value->type,
                reinterpret_cast<const BYTE*>(value->data.data()),
                static_cast<DWORD>(value->data.size())))
            return failWith(result, toConsole(name->fullName()));
    }
    printSuccess();
    return 0;
}
