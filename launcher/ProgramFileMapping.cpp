/*
 * Derives the default program file name from the launcher's base name, and turns a composed path
 * into the path of the program to start. The second job drops the extension, tries the exact name
 * and only then scans the folder. Filesystem errors are not reported: they end the search, and the
 * caller gets the composed name without its extension.
 */
#include "launcher/ProgramFileMapping.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

namespace {

constexpr std::string_view launcherPrefix = "Run";
constexpr std::string_view windowsExtension = ".exe";

char foldAsciiCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return foldAsciiCase(x) == foldAsciiCase(y); });
}

std::string withoutWindowsExtension(std::string name) {
    // A name no longer than the extension stays whole, so ".exe" itself does not become empty.
    if (name.size() <= windowsExtension.size())
        return name;
    std::string_view tail = std::string_view(name).substr(name.size() - windowsExtension.size());
    if (equalsIgnoringAsciiCase(tail, windowsExtension))
        name.resize(name.size() - windowsExtension.size());
    return name;
}

std::optional<std::string> findIgnoringCase(const std::filesystem::path& folder,
                                            std::string_view name) {
    std::error_code error;
    std::vector<std::string> matches;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::string candidate = it->path().filename().string();
        std::error_code typeError;
        // An entry whose type cannot be read counts as a file, since is_directory then answers
        // false.
        if (equalsIgnoringAsciiCase(candidate, name) && !it->is_directory(typeError))
            matches.push_back(std::move(candidate));
    }
    if (matches.empty())
        return std::nullopt;
    // Directory order is unspecified; taking the smallest name makes the choice repeatable:
    // Scora_EN comes before Scora_en.
    return *std::min_element(matches.begin(), matches.end());
}

} // namespace

std::string defaultProgramFile(std::string_view launcherBaseName) {
    std::string_view deskName = launcherBaseName;
    // A launcher called just "Run" keeps its name and gives Run_en.exe.
    if (deskName.size() > launcherPrefix.size() && deskName.starts_with(launcherPrefix))
        deskName.remove_prefix(launcherPrefix.size());
    return std::string(deskName) + "_en.exe";
}

std::filesystem::path linuxProgramPath(const std::filesystem::path& composed) {
    std::filesystem::path folder = composed.parent_path();
    std::string name = withoutWindowsExtension(composed.filename().string());
    std::filesystem::path exact = folder / name;
    std::error_code error;
    if (name.empty() || std::filesystem::exists(exact, error))
        return exact;
    std::optional<std::string> found = findIgnoringCase(folder.empty() ? "." : folder, name);
    return found ? folder / *found : exact;
}
