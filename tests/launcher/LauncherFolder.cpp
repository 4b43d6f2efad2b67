#include "LauncherFolder.h"

#include "launcher/LanguageChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

constexpr const char* registryDirVariable = "CALLWRIGHT_REGISTRY_DIR";

} // namespace

LauncherFolder::LauncherFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "launcher-XXXXXX").string();
    // mkdtemp overwrites the X's in place with the name it chose, so it needs the string's own
    // writable buffer.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_root = pattern;
    m_bin = m_root / "bin";
    m_registry = m_root / "registry";
    std::filesystem::create_directories(m_bin);
    std::filesystem::create_directories(m_registry);
    // Copied before setenv, which may invalidate the pointer from getenv. An unset variable leaves
    // the optional empty, so the destructor can tell unset from set.
    if (const char* previous = std::getenv(registryDirVariable))
        m_previousRegistry = previous;
    setenv(registryDirVariable, m_registry.c_str(), 1);
}

LauncherFolder::~LauncherFolder() {
    // Nested folders must go in reverse order of creation, or an outer registry setting would be
    // overwritten by a stale one.
    if (m_previousRegistry)
        setenv(registryDirVariable, m_previousRegistry->c_str(), 1);
    else
        unsetenv(registryDirVariable);
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

void LauncherFolder::addDesk(const std::string& name) const {
    std::filesystem::create_symlink(STANDIN_DESK_PATH, m_bin / name);
}

void LauncherFolder::addDesks(const std::vector<std::string>& names) const {
    for (const std::string& name : names)
        addDesk(name);
}

void LauncherFolder::plan(const std::string& name, const std::vector<std::string>& lines) const {
    // Truncating makes each call replace the former plan instead of adding to it.
    std::ofstream out(m_bin / (name + ".plan"), std::ios::trunc);
    for (const std::string& line : lines)
        out << line << '\n';
}

std::vector<std::string> LauncherFolder::runs() const {
    std::vector<std::string> lines;
    // Before any run there is no log; the stream then fails to open and the result is empty.
    std::ifstream in(m_bin / "runs.log");
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

void LauncherFolder::setApp(HKEY hive, DWORD type, std::string_view bytes) {
    HKEY key = nullptr;
    // A failed ASSERT_EQ returns from this helper only, so the null key is not used, but the
    // calling test carries on.
    ASSERT_EQ(RegCreateKeyExA(hive, LanguageKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Exactly the given bytes are stored, with no terminator added; a caller wanting one puts it
    // into the view.
    EXPECT_EQ(RegSetValueExA(key, "APP", 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

bool LauncherFolder::languageKeyExists(HKEY hive) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(hive, LanguageKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool LauncherFolder::appValueExists(HKEY hive) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(hive, LanguageKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // Null output pointers ask only whether the value exists, whatever its type or size.
    LONG result = RegQueryValueExA(key, "APP", nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

void LauncherFolder::breakUserHive() const {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next read.
    std::ofstream(m_registry / "user.reg", std::ios::trunc) << "this is no registry file\n";
}
