#pragma once

// Owns an open registry key and closes it.

#include "platform/registry/Registry.h"

class RegKeyHolder {
public:
    RegKeyHolder() = default;
    RegKeyHolder(const RegKeyHolder&) = delete;
    RegKeyHolder& operator=(const RegKeyHolder&) = delete;
    ~RegKeyHolder()
    {
        if (m_key)
            RegCloseKey(m_key);
    }

    HKEY get() const { return m_key; }
    // For the registry call that opens the key.
    HKEY* receive() { return &m_key; }

private:
    HKEY m_key = nullptr;
};
