/*
 * Turns the argument list into a RegArguments, or into nothing as soon as a rule is broken. The
 * first argument picks the verb. A loop then applies each switch as it meets it and sets the other
 * arguments aside, since how many of them are allowed depends on the verb and is checked at the
 * end. The helpers print nothing: a refusal travels up as false or nullopt, and the caller words
 * the message.
 */
#include "tools/reg/RegArguments.h"

#include <algorithm>
#include <cctype>

namespace {

std::string lowerCase(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a UTF-8 byte can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Only known switch names count as switches, so that an absolute path such as
// /tmp/settings.reg is taken as a file.
bool isSwitch(const std::string& argument)
{
    // A lone "/" or "-" is too short to be a switch. Unknown names also become positionals: "query
    // HKCU /x" has two of them, which takePositionals refuses.
    if (argument.size() < 2 || (argument[0] != '/' && argument[0] != '-'))
        return false;
    const std::string name = lowerCase(argument.substr(1));
    return name == "v" || name == "ve" || name == "t" || name == "d" || name == "f" || name == "y";
}

std::optional<RegVerb> verbOf(const std::string& word)
{
    const std::string verb = lowerCase(word);
    if (verb == "query")
        return RegVerb::Query;
    if (verb == "add")
        return RegVerb::Add;
    if (verb == "delete")
        return RegVerb::Delete;
    if (verb == "export")
        return RegVerb::Export;
    if (verb == "import")
        return RegVerb::Import;
    if (verb == "/?" || verb == "-?" || verb == "/h" || verb == "--help")
        return RegVerb::Help;
    return std::nullopt;
}

// Which switches each verb takes; the ones with a value take the next argument.
bool takesSwitch(RegVerb verb, const std::string& name)
{
    switch (verb) {
    case RegVerb::Query:
        return name == "v" || name == "ve";
    case RegVerb::Add:
        return name == "v" || name == "ve" || name == "t" || name == "d" || name == "f";
    case RegVerb::Delete:
        return name == "v" || name == "ve" || name == "f";
    case RegVerb::Export:
        return name == "y";
    case RegVerb::Import:
    case RegVerb::Help:
        return false;
    }
    return false;
}

bool applySwitch(RegArguments& parsed, const std::string& name, const std::string* value)
{
    const bool needsValue = name == "v" || name == "t" || name == "d";
    // Guards the dereferences below: value is non-null exactly for v, t and d.
    if (needsValue != (value != nullptr))
        return false;
    // /v and /ve fill the same field, so a second one of either kind is refused. A repeated /t or
    // /d replaces the earlier text.
    if ((name == "v" || name == "ve") && parsed.valueName)
        return false;
    if (name == "v")
        parsed.valueName = *value;
    else if (name == "ve")
        parsed.valueName = std::string();
    else if (name == "t")
        parsed.type = *value;
    else if (name == "d")
        parsed.data = *value;
    else
        parsed.force = true;
    return true;
}

// The arguments that are not switches: the key and, for export, the file; for
// import the file alone.
bool takePositionals(RegArguments& parsed, const std::vector<std::string>& positionals)
{
    switch (parsed.verb) {
    case RegVerb::Query:
    case RegVerb::Add:
    case RegVerb::Delete:
        if (positionals.size() != 1)
            return false;
        parsed.key = positionals[0];
        return true;
    case RegVerb::Export:
        if (positionals.size() != 2)
            return false;
        parsed.key = positionals[0];
        parsed.file = positionals[1];
        return true;
    case RegVerb::Import:
        if (positionals.size() != 1)
            return false;
        parsed.file = positionals[0];
        return true;
    case RegVerb::Help:
        // Help stands alone: "/? add" is a syntax error.
        return positionals.empty();
    }
    return false;
}

} // namespace

std::optional<RegArguments> parseRegArguments(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return std::nullopt;
    const auto verb = verbOf(arguments[0]);
    if (!verb)
        return std::nullopt;
    RegArguments parsed;
    parsed.verb = *verb;
    std::vector<std::string> positionals;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!isSwitch(argument)) {
            positionals.push_back(argument);
            continue;
        }
        // isSwitch has made sure of at least two characters, so the name is not empty.
        const std::string name = lowerCase(argument.substr(1));
        if (!takesSwitch(parsed.verb, name))
            return std::nullopt;
        const bool needsValue = name == "v" || name == "t" || name == "d";
        const std::string* value = nullptr;
        if (needsValue) {
            // The next argument is taken as it is, even if it looks like a switch: "/d /f" stores
            // "/f" as the data and does not set force. A switch at the end without its value is
            // refused.
            if (++i >= arguments.size())
                return std::nullopt;
            value = &arguments[i];
        }
        if (!applySwitch(parsed, name, value))
            return std::nullopt;
    }
    // Done after the loop, so that switches may stand before, between or after the key and the
    // file.
    if (!takePositionals(parsed, positionals))
        return std::nullopt;
    // A type or data names a value: /v or /ve must say which.
    if ((parsed.type || parsed.data) && !parsed.valueName)
        return std::nullopt;
    return parsed;
}
