#pragma once

// A registry key handle that knows whether it owns its key: it closes only
// keys it owns, never a predefined root key. Each call returns the registry's
// result code, also kept as the last result.
//
// Thread contract: one thread at a time.

#include "platform/registry/Registry.h"

namespace linkctl {

class RegKeyHandle {
public:
    RegKeyHandle() = default;
    // Borrows key (a root key, typically); it is never closed by this handle.
    explicit RegKeyHandle(HKEY key);
    ~RegKeyHandle();
    RegKeyHandle(const RegKeyHandle&) = delete;
    RegKeyHandle& operator=(const RegKeyHandle&) = delete;

    // Opens subkey of parent; on success this handle owns it.
    LONG Open(HKEY parent, const char* subkey, REGSAM access);
    // Creates or opens subkey under this key (non-volatile, class "cls?").
    // Hands the new key to holder, which then owns it, or closes it when
    // holder is null. createdNew, when given, tells whether it was created.
    LONG Create(const char* subkey, RegKeyHandle* holder, REGSAM access, bool* createdNew);
    // Opens parent with the right to create subkeys, creates or opens subkey
    // with access, closes parent again and holds the subkey.
    LONG CreateUnder(HKEY parent, const char* subkey, REGSAM access);

    // Reads 4 bytes of the value whatever its type; a longer value fails.
    LONG QueryDword(const char* name, DWORD& value);
    LONG QueryValue(const char* name, BYTE* buffer, DWORD* size, DWORD* type);
    LONG SetDword(const char* name, DWORD value);
    // Stores text with its terminating NUL.
    LONG SetString(const char* name, const char* text);

    LONG Close();

    HKEY key() const { return m_key; }
    bool isOpen() const { return m_key != nullptr; }
    LONG lastResult() const { return m_lastResult; }

private:
    void hold(HKEY key);
    LONG done(LONG result) { return m_lastResult = result; }

    LONG m_lastResult = ERROR_SUCCESS;
    HKEY m_key = nullptr;
    bool m_owned = false;
};

} // namespace linkctl
