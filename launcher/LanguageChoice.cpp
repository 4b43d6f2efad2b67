/*
 * Reads the chosen desk build from the registry, the current user's key first and the machine's
 * key second. The result is kept in m_found between calls, so one LanguageChoice must live across
 * the reads for an earlier value to stand in.
 */
#include "launcher/LanguageChoice.h"

#include "launcher/LauncherRegKey.h"

#include <string_view>

namespace {

constexpr DWORD valueBufferSize = 260;

std::optional<std::string> queryApp(const LauncherRegKey& key) {
    BYTE buffer[valueBufferSize];
    DWORD size = valueBufferSize;
    // size goes in as the buffer's capacity and comes back as the value's length. A longer value
    // makes the call fail and counts as missing.
    if (RegQueryValueExA(key.handle(), "APP", nullptr, nullptr, buffer, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::string_view bytes(reinterpret_cast<const char*>(buffer), size);
    std::string_view text = bytes.substr(0, bytes.find('\0'));
    // Without a NUL the text spans all bytes read, so 260 bytes are refused while 259 fit.
    if (text.empty() || text.size() >= valueBufferSize)
        return std::nullopt;
    return std::string(text);
}

// The current user's key, created when missing; false when the hive or the key
// cannot be reached.
bool openUserKey(LauncherRegKey& key) {
    LauncherRegKey hive;
    if (!hive.Open(LauncherRegKey(HKEY_CURRENT_USER), nullptr, KEY_CREATE_SUB_KEY))
        return false;
    return hive.Create(LanguageKey, &key, KEY_READ, nullptr);
}

std::optional<std::string> queryMachine() {
    LauncherRegKey key;
    if (!key.Open(LauncherRegKey(HKEY_LOCAL_MACHINE), LanguageKey, KEY_READ))
        return std::nullopt;
    return queryApp(key);
}

} // namespace

std::optional<std::string> LanguageChoice::read() {
    LauncherRegKey userKey;
    // A reachable key overwrites m_found even when it holds no usable value, so the machine's key
    // is then asked. An unreachable one leaves the earlier find, and the machine is asked only if
    // there was none.
    if (openUserKey(userKey))
        m_found = queryApp(userKey);
    if (!m_found)
        m_found = queryMachine();
    return m_found;
}
