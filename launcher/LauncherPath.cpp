/*
 * Splits a path into root, folder and file name by plain text work, without looking at the file
 * system. rootLength finds where the root ends, fileNameStart builds on it, and the public methods
 * cut the text at these two places.
 */
#include "launcher/LauncherPath.h"

#include <utility>

namespace {

constexpr std::string_view separators = "/\\";

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

bool isDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

LauncherPath::LauncherPath(std::string text)
    : m_text(std::move(text)) {}

std::size_t LauncherPath::rootLength() const {
    std::string_view text = m_text;
    if (text.size() >= 2 && isSeparator(text[0]) && isSeparator(text[1])) {
        std::size_t serverEnd = text.find_first_of(separators, 2);
        if (serverEnd == std::string_view::npos)
            return 0;
        std::size_t shareEnd = text.find_first_of(separators, serverEnd + 1);
        // For "\\server\share\a.exe" the root is the 14 characters of "\\server\share".
        std::size_t length = shareEnd == std::string_view::npos ? text.size() : shareEnd;
        // "\\server\" has no share: its root ends before the separator.
        while (length > 0 && isSeparator(text[length - 1]))
            --length;
        return length;
    }
    if (text.size() >= 2 && text[1] == ':' && isDriveLetter(text[0]))
        return 2;
    return 0;
}

std::size_t LauncherPath::fileNameStart() const {
    std::size_t root = rootLength();
    std::size_t lastSeparator = m_text.find_last_of(separators);
    // A separator inside the root does not start a file name: "\\server\share" has an empty one.
    // "C:a.exe" has no separator, so its name starts right after the drive, at 2.
    if (lastSeparator == std::string::npos || lastSeparator < root)
        return root;
    return lastSeparator + 1;
}

std::string_view LauncherPath::fileName() const {
    return std::string_view(m_text).substr(fileNameStart());
}

LauncherPath LauncherPath::GetRoot() const {
    return LauncherPath(m_text.substr(0, rootLength()));
}

LauncherPath LauncherPath::GetBaseName() const {
    std::string_view name = fileName();
    // Only the last dot counts: "a.b.exe" gives "a.b". Without a dot rfind returns npos and the
    // whole name is kept.
    return LauncherPath(std::string(name.substr(0, name.rfind('.'))));
}

void LauncherPath::ReplaceFileName(const LauncherPath& other) {
    m_text = m_text.substr(0, fileNameStart()) + std::string(other.fileName());
}
