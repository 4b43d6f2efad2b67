#pragma once

// Reads options from one registry key, each value with a default for when it
// (or its subkey) is missing or unreadable; optionally writes the defaults back.
//
// Thread contract: one thread at a time.

#include "linkctl/trace/RegKeyHandle.h"

#include <cstddef>
#include <memory>

namespace linkctl {

class CRegOptions {
public:
    CRegOptions() = default;
    virtual ~CRegOptions();
    CRegOptions(const CRegOptions&) = delete;
    CRegOptions& operator=(const CRegOptions&) = delete;

    // Opens the key at path, creating it when missing. A path that begins with
    // "HKEY_CURRENT_USER\" or "HKEY_LOCAL_MACHINE\" (any case) names its hive;
    // any other goes to the user's hive when preferUser is set, else the
    // machine's. Creating needs the right to create subkeys under the hive's
    // root; without it, an existing key is opened for reading only.
    bool Open(const char* path, bool writeDefaults, bool preferUser);

    DWORD GetDword(const char* subkey, const char* name, DWORD defaultValue);
    // The value's bytes up to the first NUL, held in this reader's buffer
    // until the next GetString or Release; or defaultValue.
    const char* GetString(const char* subkey, const char* name, const char* defaultValue);

    bool WriteDword(const char* subkey, const char* name, DWORD value);
    bool WriteString(const char* subkey, const char* name, const char* text);

    // Opens subkey for reading into holder; with write defaults on, creates it
    // when missing.
    bool OpenSubKey(RegKeyHandle& holder, const char* subkey);

    // Closes the key and frees the buffer.
    void Release();

private:
    bool openForWriting(RegKeyHandle& holder, const char* subkey);

    RegKeyHandle m_root;
    std::size_t m_bufferSize = 0;
    std::unique_ptr<char[]> m_buffer;
    bool m_writeDefaults = false;
};

} // namespace linkctl
