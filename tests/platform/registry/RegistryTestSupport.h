#pragma once

// What the registry tests share: a temporary CALLWRIGHT_REGISTRY_DIR of their
// own, and short forms of the calls.

#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The desk's settings key, below either hive.
inline const std::string kKey = "Software\\Orvane Systems\\Scora";

// Creates a fresh folder, points CALLWRIGHT_REGISTRY_DIR at it, and on
// destruction removes it (making it writable again first) and restores the
// variable.
class TemporaryRegistryDir {
public:
    TemporaryRegistryDir();
    ~TemporaryRegistryDir();
    TemporaryRegistryDir(const TemporaryRegistryDir&) = delete;
    TemporaryRegistryDir& operator=(const TemporaryRegistryDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(std::string_view name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
    std::optional<std::string> m_previous;
};

// Closes the key it holds.
struct ScopedKey {
    HKEY key = nullptr;

    ScopedKey() = default;
    ScopedKey(const ScopedKey&) = delete;
    ScopedKey& operator=(const ScopedKey&) = delete;
    ~ScopedKey()
    {
        if (key)
            RegCloseKey(key);
    }
    HKEY* operator&() { return &key; }
    operator HKEY() const { return key; }
};

struct StoredValue {
    DWORD type = 0;
    std::string data;

    friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

// Creates the key when missing and sets the value.
LONG setValue(HKEY root, const std::string& path, const std::string& name, DWORD type,
              std::string_view data);
LONG setDword(HKEY root, const std::string& path, const std::string& name, DWORD number);

// The value, or the error of the first call that failed.
std::optional<StoredValue> queryValue(HKEY root, const std::string& path, const std::string& name,
                                      LONG* error = nullptr);

bool keyExists(HKEY root, const std::string& path);

std::string readWholeFile(const std::string& path);
void writeWholeFile(const std::string& path, std::string_view text);

std::string dwordBytes(DWORD number);

// "k\k\...\k": a path `levels` keys deep, each named `name`.
std::string repeatedKeyPath(std::size_t levels, std::string_view name = "k");

class RegistryTest : public ::testing::Test {
protected:
    TemporaryRegistryDir m_dir;
};
