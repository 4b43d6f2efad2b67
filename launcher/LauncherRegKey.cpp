/*
 * Wraps a registry key handle and closes it when the object goes away. Handles that Open and
 * Create obtain are stored through take, which marks them as owned; Close touches only owned ones.
 * The result of the latest registry call is kept in m_lastResult.
 */
#include "launcher/LauncherRegKey.h"

namespace {

bool isPredefinedRootKey(HKEY key) {
    return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE ||
           key == HKEY_USERS || key == HKEY_CURRENT_CONFIG;
}

} // namespace

LauncherRegKey::LauncherRegKey(HKEY rootKey)
    : m_key(rootKey) {}

LauncherRegKey::~LauncherRegKey() {
    Close();
}

void LauncherRegKey::take(HKEY key) {
    Close();
    m_key = key;
    m_owned = true;
}

bool LauncherRegKey::Open(const LauncherRegKey& parent, const char* subKey, REGSAM access) {
    HKEY key = nullptr;
    // On failure the key held so far stays open; it is replaced only after success.
    m_lastResult = RegOpenKeyExA(parent.m_key, subKey, 0, access, &key);
    if (m_lastResult != ERROR_SUCCESS)
        return false;
    take(key);
    return true;
}

bool LauncherRegKey::Create(const char* subKey, LauncherRegKey* holder, REGSAM access,
                            bool* created) {
    // The holder is emptied first, so it has no key of its own left if creation fails. It must not
    // be this object, whose key is still needed below.
    if (holder)
        holder->Close();
    HKEY key = nullptr;
    DWORD disposition = 0;
    m_lastResult = RegCreateKeyExA(m_key, subKey, 0, "cls?", REG_OPTION_NON_VOLATILE, access,
                                   nullptr, &key, &disposition);
    if (m_lastResult != ERROR_SUCCESS)
        return false;
    if (created)
        *created = disposition == REG_CREATED_NEW_KEY;
    if (holder)
        holder->take(key);
    else
        RegCloseKey(key);
    return true;
}

void LauncherRegKey::Close() {
    // Opening a predefined root without a subkey can return that same root handle, so the
    // ownership mark alone does not decide.
    if (!m_key || !m_owned || isPredefinedRootKey(m_key))
        return;
    m_lastResult = RegCloseKey(m_key);
    m_key = nullptr;
    m_owned = false;
}
