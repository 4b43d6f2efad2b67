#pragma once

// The holder of one registry key: the key's handle, whether the holder owns it
// (and so must close it), and the return code of the last registry call made
// through it. A predefined root key is held without being owned and is never
// closed. The destructor closes an owned key.
//
// One thread; a holder is neither copied nor moved.

#include "platform/registry/Registry.h"

class LauncherRegKey {
public:
    LauncherRegKey() = default;
    // Holds a predefined root key, such as HKEY_CURRENT_USER.
    explicit LauncherRegKey(HKEY rootKey);
    ~LauncherRegKey();

    LauncherRegKey(const LauncherRegKey&) = delete;
    LauncherRegKey& operator=(const LauncherRegKey&) = delete;

    // Opens subKey (null or empty: the parent's key itself) below the parent's
    // key into this holder, which then owns it. A key this holder owned before is
    // closed first. Records the return code here.
    bool Open(const LauncherRegKey& parent, const char* subKey, REGSAM access);

    // Creates or opens subKey below this holder's key, with the class "cls?", and
    // hands it to holder, which then owns it (a key holder owned before is closed
    // first); without a holder the new key is closed at once. Records the return
    // code here. created, when given, tells whether the key is new.
    bool Create(const char* subKey, LauncherRegKey* holder, REGSAM access, bool* created);

    // Closes an owned key that is not a predefined root key; anything else is
    // left untouched.
    void Close();

    HKEY handle() const { return m_key; }
    bool isOwned() const { return m_owned; }
    LONG lastResult() const { return m_lastResult; }

private:
    void take(HKEY key);

    LONG m_lastResult = ERROR_SUCCESS;
    HKEY m_key = nullptr;
    bool m_owned = false;
};
