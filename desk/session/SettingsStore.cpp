/*
 * Reads and writes single registry values, as text or as 32-bit numbers, through the ANSI registry
 * calls. A read opens its key for querying only and gives the caller's default at the first step
 * that fails, so a caller cannot tell a failure from a stored value equal to the default. Both
 * writers turn their value into bytes and pass them to setValue, which creates the key path first.
 * An OpenKey holds the handle for one call, so the early returns need no closing code.
 */
#include "desk/session/SettingsStore.h"

#include "platform/win32/CodePage.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string toAnsi(const QString& text) {
    return win32::wideToAnsi(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
}

QString fromAnsi(std::string_view ansi) {
    return QString::fromStdU16String(win32::ansiToWide(ansi));
}

// A key handle that is closed when it goes out of scope; the outcome of the
// close is of no interest to the wrappers.
class OpenKey {
public:
    // A default-made object holds no key, and its destructor then closes nothing.
    OpenKey() = default;
    ~OpenKey() {
        if (m_key != nullptr)
            RegCloseKey(m_key);
    }
    // A copy would own the same handle, and the second destructor would close it again.
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    // For one open call on a fresh object: a second open would overwrite the first handle without
    // closing it.
    HKEY* out() { return &m_key; }
    HKEY get() const { return m_key; }
    bool isOpen() const { return m_key != nullptr; }

private:
    HKEY m_key = nullptr;
};

// Never creates the key, so asking for a missing setting leaves the registry as it was.
bool openExisting(HKEY root, const QString& subkey, OpenKey& key) {
    return RegOpenKeyExA(root, toAnsi(subkey).c_str(), 0, KEY_QUERY_VALUE, key.out()) ==
               ERROR_SUCCESS &&
           key.isOpen();
}

bool createOrOpen(HKEY root, const QString& subkey, OpenKey& key) {
    return RegCreateKeyExA(root, toAnsi(subkey).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_WRITE, nullptr, key.out(), nullptr) == ERROR_SUCCESS &&
           key.isOpen();
}

void setValue(HKEY root, const QString& subkey, const QString& name, DWORD type, const BYTE* data,
              DWORD size) {
    OpenKey key;
    if (!createOrOpen(root, subkey, key))
        return; // deliberately silent: the desk never reports a failed write
    RegSetValueExA(key.get(), toAnsi(name).c_str(), 0, type, data, size);
}

} // namespace

QString RegGetString(HKEY root, const QString& subkey, const QString& name,
                     const QString& defaultText) {
    OpenKey key;
    if (!openExisting(root, subkey, key))
        return defaultText;
    const std::string valueName = toAnsi(name);
    DWORD type = REG_NONE;
    DWORD size = 0;
    // With no buffer this query returns just the type and the byte count, which sizes the buffer
    // below.
    if (RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return defaultText;
    // A value that exists but holds no bytes is an empty text, not a missing one, so the default
    // is not used.
    if (size == 0)
        return QString();
    std::vector<BYTE> buffer(size);
    // Goes in as the buffer's capacity and comes back as the bytes stored; a value that has grown
    // meanwhile makes the query fail.
    DWORD read = size;
    // The value may have changed since its size was asked for; a second query
    // that fails gives the default rather than a buffer of blanks.
    if (RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type, buffer.data(), &read) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return defaultText;
    const auto* text = reinterpret_cast<const char*>(buffer.data());
    // Registry text need not end in a NUL, so the search for one stops at the bytes read: "Show"
    // stored as 4 bytes, or as 5 with its NUL, gives 4 characters either way.
    return fromAnsi(std::string_view(text, strnlen(text, read)));
}

void RegSaveString(HKEY root, const QString& subkey, const QString& name, const QString& text) {
    const std::string ansi = toAnsi(text);
    setValue(root, subkey, name, REG_SZ, reinterpret_cast<const BYTE*>(ansi.data()),
             static_cast<DWORD>(ansi.size()));
}

std::int32_t RegGetDword(HKEY root, const QString& subkey, const QString& name,
                         std::int32_t defaultNumber) {
    OpenKey key;
    if (!openExisting(root, subkey, key))
        return defaultNumber;
    DWORD type = REG_NONE;
    BYTE data[4] = {};
    DWORD size = sizeof data;
    // A value longer than 4 bytes fails the query, and a shorter one marked REG_DWORD is caught by
    // the size check.
    if (RegQueryValueExA(key.get(), toAnsi(name).c_str(), nullptr, &type, data, &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof data)
        return defaultNumber;
    std::int32_t number = 0;
    // Copies the bit pattern unchanged, so the bytes FF FF FF FF come back as -1.
    std::memcpy(&number, data, sizeof number);
    return number;
}

void RegSaveDword(HKEY root, const QString& subkey, const QString& name, std::int32_t number) {
    BYTE data[4];
    std::memcpy(data, &number, sizeof data);
    setValue(root, subkey, name, REG_DWORD, data, sizeof data);
}
