/*
 * Wraps registry calls around one key and tracks whether that key must be closed. Open and Create
 * obtain a key first and pass it to hold, which closes the previous one and takes ownership.
 * Results go through done, so lastResult reflects the latest call on this handle.
 */
#include "linkctl/trace/RegKeyHandle.h"

#include <cstring>

namespace linkctl {

namespace {

bool isPredefinedKey(HKEY key) {
    return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE ||
           key == HKEY_USERS || key == HKEY_CURRENT_CONFIG;
}

} // namespace

RegKeyHandle::RegKeyHandle(HKEY key)
    : m_key(key) {}

RegKeyHandle::~RegKeyHandle() {
    Close();
}

// Close also clears m_owned and overwrites the last result, so ownership is set after it and
// callers record their own result afterwards.
void RegKeyHandle::hold(HKEY key) {
    Close();
    m_key = key;
    m_owned = true;
}

// The old key is closed only after the new one is open, so parent may be this handle's own key,
// and a failure leaves the old key held.
LONG RegKeyHandle::Open(HKEY parent, const char* subkey, REGSAM access) {
    HKEY key = nullptr;
    const LONG result = RegOpenKeyExA(parent, subkey, 0, access, &key);
    if (result == ERROR_SUCCESS)
        hold(key);
    return done(result);
}

LONG RegKeyHandle::Create(const char* subkey, RegKeyHandle* holder, REGSAM access,
                          bool* createdNew) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    const LONG result = RegCreateKeyExA(m_key, subkey, 0, "cls?", REG_OPTION_NON_VOLATILE, access,
                                        nullptr, &key, &disposition);
    if (createdNew)
        *createdNew = result == ERROR_SUCCESS && disposition == REG_CREATED_NEW_KEY;
    if (result == ERROR_SUCCESS) {
        if (holder)
            holder->hold(key);
        else
            RegCloseKey(key);
    }
    return done(result);
}

LONG RegKeyHandle::CreateUnder(HKEY parent, const char* subkey, REGSAM access) {
    RegKeyHandle parentKey;
    const LONG opened = parentKey.Open(parent, nullptr, KEY_CREATE_SUB_KEY);
    if (opened != ERROR_SUCCESS)
        return done(opened);
    // parentKey keeps its own last result, so the outcome is recorded here again; its destructor
    // closes the parent on return.
    return done(parentKey.Create(subkey, this, access, nullptr));
}

LONG RegKeyHandle::QueryDword(const char* name, DWORD& value) {
    // Reading into a local leaves value untouched on failure.
    DWORD read = 0;
    DWORD size = sizeof read;
    const LONG result =
        RegQueryValueExA(m_key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&read), &size);
    if (result == ERROR_SUCCESS)
        value = read;
    return done(result);
}

LONG RegKeyHandle::QueryValue(const char* name, BYTE* buffer, DWORD* size, DWORD* type) {
    return done(RegQueryValueExA(m_key, name, nullptr, type, buffer, size));
}

LONG RegKeyHandle::SetDword(const char* name, DWORD value) {
    return done(RegSetValueExA(m_key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                               sizeof value));
}

LONG RegKeyHandle::SetString(const char* name, const char* text) {
    // The size counts the NUL: "abc" is stored as 4 bytes. text must not be null.
    const auto size = static_cast<DWORD>(std::strlen(text) + 1);
    return done(RegSetValueExA(m_key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size));
}

LONG RegKeyHandle::Close() {
    LONG result = ERROR_SUCCESS;
    // hold marks any key as owned, even a root key that an open returned, hence the extra test.
    if (m_key && m_owned && !isPredefinedKey(m_key))
        result = RegCloseKey(m_key);
    m_key = nullptr;
    m_owned = false;
    return done(result);
}

} // namespace linkctl
