#pragma once

// A throw-away installation for the launcher's tests: a bin folder in which
// stand-in desk builds are linked under the builds' names, and a registry of
// its own (CALLWRIGHT_REGISTRY_DIR points at it while the folder lives; folders
// nest, the inner one's registry holding while it lives).

#include "platform/registry/Registry.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LauncherFolder {
public:
    LauncherFolder();
    ~LauncherFolder();
    LauncherFolder(const LauncherFolder&) = delete;
    LauncherFolder& operator=(const LauncherFolder&) = delete;

    const std::filesystem::path& bin() const { return m_bin; }
    // Where the launcher under test believes it lives.
    std::filesystem::path launcherPath() const { return m_bin / "RunScora"; }

    // Puts a stand-in desk into the bin folder under this name.
    void addDesk(const std::string& name) const;
    void addDesks(const std::vector<std::string>& names) const;
    // What the stand-in of that name does at each start (see StandInDesk.cpp).
    void plan(const std::string& name, const std::vector<std::string>& lines) const;
    // "<name> <argument count>" for every start of a stand-in, in order.
    std::vector<std::string> runs() const;

    // Stores "APP" under LanguageKey in the hive, creating the key.
    static void setApp(HKEY hive, DWORD type, std::string_view bytes);
    static bool languageKeyExists(HKEY hive);
    static bool appValueExists(HKEY hive);
    // Makes the current user's hive unreadable to the registry: a file that does
    // not parse.
    void breakUserHive() const;

private:
    std::filesystem::path m_root;
    std::filesystem::path m_bin;
    std::filesystem::path m_registry;
    std::optional<std::string> m_previousRegistry;
};
