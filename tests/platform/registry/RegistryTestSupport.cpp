/*
 * Gives registry tests a folder of their own and wraps the registry calls into one-step helpers.
 * While a TemporaryRegistryDir lives, CALLWRIGHT_REGISTRY_DIR names its folder, so it has to exist
 * before a test's first registry call. The value helpers open a key, do their work and close it
 * again, so no handle outlives a call. Data travels as raw bytes in strings, which lets a test
 * compare a stored value with dwordBytes() directly.
 */
#include "tests/platform/registry/RegistryTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

TemporaryRegistryDir::TemporaryRegistryDir()
{
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string; afterwards
    // it holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "callwright-registry-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
    // Copied before setenv, which may invalidate the pointer getenv returned. An empty optional
    // means the variable was unset, which differs from set but empty.
    if (const char* previous = std::getenv("CALLWRIGHT_REGISTRY_DIR"))
        m_previous = previous;
    setenv("CALLWRIGHT_REGISTRY_DIR", m_path.c_str(), 1);
}

TemporaryRegistryDir::~TemporaryRegistryDir()
{
    std::error_code error;
    // The root comes first, since a folder without owner permissions can't be listed. Inside the
    // loop a subfolder gets its permissions back before the iterator advances into it.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, error);
    for (const auto& entry : fs::recursive_directory_iterator(m_path, error)) {
        if (entry.is_directory(error))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(m_path, error);
    if (m_previous)
        setenv("CALLWRIGHT_REGISTRY_DIR", m_previous->c_str(), 1);
    else
        unsetenv("CALLWRIGHT_REGISTRY_DIR");
}

LONG setValue(HKEY root, const std::string& path, const std::string& name, DWORD type,
              std::string_view data)
{
    HKEY key = nullptr;
    LONG result = RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (result != ERROR_SUCCESS)
        return result;
    // Passes exactly the bytes given; a string value gets its terminating NUL here only if the
    // caller put one into data.
    result = RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                            static_cast<DWORD>(data.size()));
    RegCloseKey(key);
    return result;
}

LONG setDword(HKEY root, const std::string& path, const std::string& name, DWORD number)
{
    return setValue(root, path, name, REG_DWORD, dwordBytes(number));
}

std::optional<StoredValue> queryValue(HKEY root, const std::string& path, const std::string& name,
                                      LONG* error)
{
    LONG ignored = 0;
    LONG& result = error ? *error : ignored;
    HKEY key = nullptr;
    result = RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key);
    if (result != ERROR_SUCCESS)
        return std::nullopt;
    StoredValue value;
    DWORD size = 0;
    // The first query has no buffer and only yields type and size; the second fills the string
    // resized to that size.
    result = RegQueryValueExA(key, name.c_str(), nullptr, &value.type, nullptr, &size);
    if (result == ERROR_SUCCESS) {
        value.data.resize(size);
        result = RegQueryValueExA(key, name.c_str(), nullptr, &value.type,
                                  reinterpret_cast<BYTE*>(value.data.data()), &size);
    }
    RegCloseKey(key);
    if (result != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

bool keyExists(HKEY root, const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::string readWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeWholeFile(const std::string& path, std::string_view text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

std::string dwordBytes(DWORD number)
{
    std::string bytes;
    // Lowest byte first, as REG_DWORD is stored: 0x01020304 becomes 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((number >> shift) & 0xFF);
    return bytes;
}

std::string repeatedKeyPath(std::size_t levels, std::string_view name)
{
    std::string path;
    path.reserve(levels * (name.size() + 1));
    for (std::size_t level = 0; level < levels; ++level) {
        // Separators go only between names: three levels of "k" give "k\k\k".
        if (level > 0)
            path += '\\';
        path += name;
    }
    return path;
}
