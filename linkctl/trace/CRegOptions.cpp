#include "linkctl/trace/CRegOptions.h"

#include <strings.h>

#include <cstring>

namespace linkctl {

namespace {

// The rest of path after prefix when path begins with it, compared without
// regard to case; null otherwise.
const char* afterPrefix(const char* path, const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    return strncasecmp(path, prefix, length) == 0 ? path + length : nullptr;
}

} // namespace

CRegOptions::~CRegOptions() {
    Release();
}

bool CRegOptions::Open(const char* path, bool writeDefaults, bool preferUser) {
    m_writeDefaults = writeDefaults;
    if (!path)
        return false;
    HKEY root = preferUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    const char* rest = path;
    if (const char* user = afterPrefix(path, "HKEY_CURRENT_USER\\")) {
        root = HKEY_CURRENT_USER;
        rest = user;
    } else if (const char* machine = afterPrefix(path, "HKEY_LOCAL_MACHINE\\")) {
        root = HKEY_LOCAL_MACHINE;
        rest = machine;
    }
    // Writing defaults back creates subkeys and values under the key, which a
    // handle opened for reading alone may not do.
    const REGSAM access = writeDefaults ? KEY_READ | KEY_WRITE : KEY_READ;
    const LONG created = m_root.CreateUnder(root, rest, access);
    if (created == ERROR_SUCCESS)
        return true;
    // A hive closed to this user (the machine's, usually) still lets an
    // administrator's settings be read.
    return created == ERROR_ACCESS_DENIED && m_root.Open(root, rest, KEY_READ) == ERROR_SUCCESS;
}

bool CRegOptions::OpenSubKey(RegKeyHandle& holder, const char* subkey) {
    if (holder.Open(m_root.key(), subkey, KEY_READ) == ERROR_SUCCESS)
        return true;
    return m_writeDefaults && m_root.Create(subkey, &holder, KEY_READ, nullptr) == ERROR_SUCCESS;
}

bool CRegOptions::openForWriting(RegKeyHandle& holder, const char* subkey) {
    return m_root.Create(subkey, &holder, KEY_WRITE, nullptr) == ERROR_SUCCESS;
}

DWORD CRegOptions::GetDword(const char* subkey, const char* name, DWORD defaultValue) {
    RegKeyHandle key;
    if (!OpenSubKey(key, subkey))
        return defaultValue;
    DWORD value = 0;
    if (key.QueryDword(name, value) == ERROR_SUCCESS)
        return value;
    if (m_writeDefaults)
        WriteDword(subkey, name, defaultValue);
    return defaultValue;
}

const char* CRegOptions::GetString(const char* subkey, const char* name, const char* defaultValue) {
    RegKeyHandle key;
    if (!OpenSubKey(key, subkey))
        return defaultValue;
    DWORD size = 0;
    if (key.QueryValue(name, nullptr, &size, nullptr) != ERROR_SUCCESS) {
        if (m_writeDefaults)
            WriteString(subkey, name, defaultValue);
        return defaultValue;
    }
    if (m_bufferSize < std::size_t{size} + 1) {
        m_buffer = std::make_unique<char[]>(std::size_t{size} + 1);
        m_bufferSize = std::size_t{size} + 1;
    }
    DWORD read = size;
    if (key.QueryValue(name, reinterpret_cast<BYTE*>(m_buffer.get()), &read, nullptr) !=
        ERROR_SUCCESS) {
        if (m_writeDefaults)
            WriteString(subkey, name, defaultValue);
        return defaultValue;
    }
    // A value stored without a terminator, or of another type, still ends here.
    m_buffer[read] = '\0';
    return m_buffer.get();
}

bool CRegOptions::WriteDword(const char* subkey, const char* name, DWORD value) {
    RegKeyHandle key;
    return openForWriting(key, subkey) && key.SetDword(name, value) == ERROR_SUCCESS;
}

bool CRegOptions::WriteString(const char* subkey, const char* name, const char* text) {
    if (!text)
        return false;
    RegKeyHandle key;
    return openForWriting(key, subkey) && key.SetString(name, text) == ERROR_SUCCESS;
}

void CRegOptions::Release() {
    m_root.Close();
    m_buffer.reset();
    m_bufferSize = 0;
}

} // namespace linkctl
