/*
 * Gives a test a registry of its own by naming a temporary folder in an environment variable for
 * as long as the object lives. The static helpers go through the ordinary registry calls, so they
 * need a live object first to act on that folder. The variable belongs to the whole process, so
 * the lifetimes of two objects must not overlap.
 */
#pragma once

// Points the registry at a fresh folder for one test and writes values into it.

#include "tests/linkctl/trace/TempDir.h"

#include "platform/registry/Registry.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace linkctl::test {

class TestRegistry {
public:
    TestRegistry() { setenv("CALLWRIGHT_REGISTRY_DIR", m_dir.path().c_str(), 1); }
    // This body runs before m_dir is destroyed, so the variable is gone before the folder it
    // names.
    ~TestRegistry() { unsetenv("CALLWRIGHT_REGISTRY_DIR"); }
    TestRegistry(const TestRegistry&) = delete;
    TestRegistry& operator=(const TestRegistry&) = delete;

    const std::filesystem::path& path() const { return m_dir.path(); }

    // The machine's hive as a user without the right to change it sees it.
    void makeMachineHiveReadOnly() const {
        // This call throws when the file does not exist, so something must have put machine.reg
        // there first.
        std::filesystem::permissions(m_dir.path() / "machine.reg",
                                     std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
    }

    static bool setValue(HKEY root, const char* key, const char* name, DWORD type, const void* data,
                         DWORD size) {
        HKEY handle = nullptr;
        if (RegCreateKeyExA(root, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                            &handle, nullptr) != ERROR_SUCCESS)
            return false;
        const LONG result =
            RegSetValueExA(handle, name, 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(handle);
        return result == ERROR_SUCCESS;
    }
    static bool setDword(HKEY root, const char* key, const char* name, DWORD value) {
        return setValue(root, key, name, REG_DWORD, &value, sizeof value);
    }
    static bool setString(HKEY root, const char* key, const char* name, const std::string& text) {
        // The extra byte stores the terminator.
        return setValue(root, key, name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
    }
    static bool keyExists(HKEY root, const char* key) {
        HKEY handle = nullptr;
        // Opening, unlike the RegCreateKeyExA in setValue, does not create a missing key, so the
        // check changes nothing.
        if (RegOpenKeyExA(root, key, 0, KEY_READ, &handle) != ERROR_SUCCESS)
            return false;
        RegCloseKey(handle);
        return true;
    }

private:
    TempDir m_dir;
};

} // namespace linkctl::test
