/*
 * Turns a hive file's text into a key tree and back. parseHive() has RegFileParser cut the text
 * into sections and merges them one by one into a tree; formatHive() leaves the way back to
 * RegFileWriter.
 */
#include "platform/registry/HiveText.h"

#include "platform/registry/RegFileParser.h"
#include "platform/registry/RegFileWriter.h"

namespace registry {

std::variant<HiveKey, RegFileError> parseHive(std::string_view rootName, std::string_view text)
{
    auto parsed = RegFileParser::parse(text);
    if (auto* error = std::get_if<RegFileError>(&parsed))
        return *error;
    HiveKey root;
    root.name = std::string(rootName);
    for (RegFileSection& section : std::get<RegFile>(parsed).sections) {
        KeyPath path = splitKeyPath(section.keyName);
        if (path.empty() || !sameName(path.front(), rootName))
            return RegFileError{section.line, "the key is not under " + std::string(rootName)};
        // The tree's root already stands for the first name, so "HKEY_CURRENT_USER\Software" is
        // looked up as "Software".
        path.erase(path.begin());
        bool createdAny = false;
        bool createdLast = false;
        HiveKey& key = root.ensure(path, createdAny, createdLast);
        if (section.keyClass)
            key.keyClass = *section.keyClass;
        key.values.reserve(key.values.size() + section.values.size());
        for (HiveValue& value : section.values) {
            // For a name repeated in a section, the last type and data win, while the entry keeps
            // its first position and spelling.
            HiveValue& stored = key.values.ensure(value.name).first;
            stored.type = value.type;
            stored.data = std::move(value.data);
        }
    }
    return root;
}

std::string formatHive(std::string_view rootName, const HiveKey& root)
{
    return RegFileWriter::write(rootName, root);
}

} // namespace registry
