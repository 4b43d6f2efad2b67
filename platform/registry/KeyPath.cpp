/*
 * Splits key paths at backslashes, joins them again and tests whether a name fits on one line.
 */
#include "platform/registry/KeyPath.h"

namespace registry {

KeyPath splitKeyPath(std::string_view text)
{
    KeyPath path;
    std::size_t start = 0;
    // In "Scora\" the second round starts at 6, the text's size, finds an empty piece and adds
    // nothing; start then becomes 7 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\\', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            path.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return path;
}

std::string joinKeyPath(const KeyPath& path)
{
    std::string text;
    for (const std::string& name : path) {
        if (!text.empty())
            text += '\\';
        text += name;
    }
    return text;
}

KeyPath concatKeyPaths(const KeyPath& head, const KeyPath& tail)
{
    KeyPath path = head;
    path.insert(path.end(), tail.begin(), tail.end());
    return path;
}

bool isStorableName(std::string_view name)
{
    return name.find_first_of("\r\n") == std::string_view::npos;
}

} // namespace registry
