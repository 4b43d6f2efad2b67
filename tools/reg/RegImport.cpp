/*
 * Reads the file, parses it, resolves the key name of every section and only then writes, section
 * by section in file order. Errors in the file's form or in a root name therefore surface while
 * the registry is still unchanged. An error during writing stops the import, and what was written
 * before it stays.
 */
#include "tools/reg/RegImport.h"

#include "platform/registry/RegFileParser.h"
#include "tools/reg/RegConsole.h"
#include "tools/reg/RegKeyHolder.h"
#include "tools/reg/RegKeyName.h"

#include <fstream>
#include <iterator>
#include <variant>
#include <vector>

namespace {

bool readFile(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    // Stream buffer iterators copy the raw bytes; formatted reading would skip white space.
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

std::string where(const std::string& file, int line)
{
    return file + ":" + std::to_string(line);
}

LONG importSection(const RegKeyName& name, const registry::RegFileSection& section)
{
    RegKeyHolder key;
    // A section without a class passes null, which differs from an empty class name.
    const char* keyClass = section.keyClass ? section.keyClass->c_str() : nullptr;
    // Opens the key if it exists and otherwise creates it along with missing parents. The right to
    // set values is all the loop below needs.
    if (const LONG result =
            RegCreateKeyExA(name.root, name.subKey.c_str(), 0, keyClass, REG_OPTION_NON_VOLATILE,
                            KEY_SET_VALUE, nullptr, key.receive(), nullptr))
        return result;
    for (const registry::HiveValue& value : section.values) {
        // The data goes in as raw bytes with its own length, so embedded NULs survive. A value
        // already there under this name is replaced.
        if (const LONG result =
                RegSetValueExA(key.get(), value.name.c_str(), 0, value.type,
                               reinterpret_cast<const BYTE*>(value.data.data()),
                               static_cast<DWORD>(value.data.size())))
            return result;
    }
    return ERROR_SUCCESS;
}

} // namespace

int runRegImport(const RegArguments& arguments)
{
    std::string text;
    if (!readFile(arguments.file, text))
        return fail("Unable to read the file " + arguments.file + ".");
    auto parsed = registry::RegFileParser::parse(text);
    if (const auto* error = std::get_if<registry::RegFileError>(&parsed))
        return fail(where(arguments.file, error->line) + ": " + error->message);
    const auto& sections = std::get<registry::RegFile>(parsed).sections;

    // Every key name is checked before anything is written.
    std::vector<RegKeyName> names;
    // Fills names in step with sections: names[i] belongs to sections[i], which the writing loop
    // relies on.
    for (const registry::RegFileSection& section : sections) {
        const auto name = parseRegKeyName(section.keyName, RootSpelling::LongOnly);
        if (!name)
            return fail(where(arguments.file, section.line) + ": unknown root key in " +
                        toConsole(section.keyName));
        names.push_back(*name);
    }
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (const LONG result = importSection(names[i], sections[i]))
            return failWith(result, toConsole(names[i].fullName()));
    }
    printSuccess();
    return 0;
}
