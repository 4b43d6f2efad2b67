/*
 * Wraps a registry handle so that it is closed once, and keeps the error code of the attempt
 * beside it. open and create return an object even on failure, with a null handle; readText then
 * gives nullopt and writeText returns the stored code.
 */
#include "platform/com/RegistryKey.h"

#include <utility>
#include <vector>

namespace com {

RegistryKey RegistryKey::open(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    const LONG error = RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key);
    return {error == ERROR_SUCCESS ? key : nullptr, error};
}

RegistryKey RegistryKey::create(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    const LONG error = RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                       KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
    return {error == ERROR_SUCCESS ? key : nullptr, error};
}

RegistryKey::RegistryKey(HKEY key, LONG error)
    : m_key(key)
    , m_error(error) {}

// Nulls the other handle, so only the new owner's destructor closes the key.
RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : m_key(std::exchange(other.m_key, nullptr))
    , m_error(other.m_error) {}

RegistryKey::~RegistryKey() {
    if (m_key)
        RegCloseKey(m_key);
}

std::optional<std::string> RegistryKey::readText(const std::string& name) const {
    if (!m_key)
        return std::nullopt;
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExA(m_key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    // The first query gave only the size. The spare byte keeps the buffer non-empty for a value of
    // size 0. The type is checked again because the value may change between the two queries.
    std::vector<BYTE> data(size + 1, 0);
    if (RegQueryValueExA(m_key, name.c_str(), nullptr, &type, data.data(), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    // size may count a stored NUL: "Both" with its terminator has size 5 and is cut to 4
    // characters, while text stored without one stays whole.
    std::string text(data.begin(), data.begin() + size);
    if (const auto nul = text.find('\0'); nul != std::string::npos)
        text.resize(nul);
    return text;
}

LONG RegistryKey::writeText(const std::string& name, const std::string& text) const {
    if (!m_key)
        return m_error;
    // Without a terminating NUL, so the hive file shows the text as text.
    return RegSetValueExA(m_key, name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.data()),
                          static_cast<DWORD>(text.size()));
}

} // namespace com
