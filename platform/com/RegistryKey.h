#pragma once

// RegistryKey: an open registry key, closed when it goes, with the text reads and
// writes that class lookup and registration make.
//
// Lifetime: owns its handle. Thread: one thread at a time.
//
// Internal to platform/com.

#include "platform/registry/Registry.h"

#include <optional>
#include <string>

namespace com {

class RegistryKey {
public:
    // Opens an existing key for reading; check isOpen (and error).
    static RegistryKey open(HKEY root, const std::string& path);
    // Opens or creates the key (and those above it) for writing.
    static RegistryKey create(HKEY root, const std::string& path);

    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&&) = delete;
    RegistryKey(const RegistryKey&) = delete;
    ~RegistryKey();

    bool isOpen() const { return m_key != nullptr; }
    // The registry's error code of opening or creating.
    LONG error() const { return m_error; }

    // A REG_SZ value (empty name: the key's default), up to its first NUL.
    // nullopt when it is missing or of another type.
    std::optional<std::string> readText(const std::string& name) const;
    // Stores text as REG_SZ; the registry's error code.
    LONG writeText(const std::string& name, const std::string& text) const;

private:
    RegistryKey(HKEY key, LONG error);

    HKEY m_key;
    LONG m_error;
};

} // namespace com
