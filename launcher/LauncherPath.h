#pragma once

// A path as the launcher handles it: its own program file, and the program file
// named under LanguageKey, of which only the file name counts.
//
// Both '/' and '\' separate folders, so that a value written for Windows
// ("C:\Program Files\Scora\Scora_SP.exe") still yields just its file name. The
// root is a drive ("C:") or a server and share ("\\server\share"); a Linux path
// has none.
//
// Unlike the 260-character buffers of the launcher's Windows ancestor, the text
// has no length limit: a launcher installed deep in the file system must start
// its desk, not a truncated path.

#include <cstddef>
#include <string>
#include <string_view>

class LauncherPath {
public:
    LauncherPath() = default;
    explicit LauncherPath(std::string text);

    // The drive or the server and share, without a separator at its end; empty
    // when there is none.
    LauncherPath GetRoot() const;
    std::size_t Length() const { return m_text.size(); }
    // The file name of the last path element, without its extension (from its
    // last dot on).
    LauncherPath GetBaseName() const;
    // Keeps this path's root and folder and appends the other path's file name
    // and extension; the other path's root and folder are dropped.
    void ReplaceFileName(const LauncherPath& other);

    const std::string& text() const { return m_text; }

private:
    std::size_t rootLength() const;
    std::size_t fileNameStart() const;
    std::string_view fileName() const;

    std::string m_text;
};
