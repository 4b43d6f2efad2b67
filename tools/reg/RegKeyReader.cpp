/*
 * Enumerates values and subkeys by index and, for a whole tree, calls itself for each subkey. The
 * listing functions append to the caller's vector and turn the end of the enumeration into
 * success. Any other error is passed up at once, so the output may then be partly filled and
 * should be used only on ERROR_SUCCESS.
 */
#include "tools/reg/RegKeyReader.h"

#include "tools/reg/RegKeyHolder.h"

#include <algorithm>

namespace {

// Each call is retried with the sizes that ERROR_MORE_DATA reports.
LONG readValueAt(HKEY key, DWORD index, registry::HiveValue& value)
{
    std::string name(256, '\0');
    std::string data(256, '\0');
    while (true) {
        // The call overwrites both sizes, so each try sets them again from the buffers.
        auto nameSize = static_cast<DWORD>(name.size());
        auto dataSize = static_cast<DWORD>(data.size());
        DWORD type = 0;
        const LONG result =
            RegEnumValueA(key, index, name.data(), &nameSize, nullptr, &type,
                          reinterpret_cast<BYTE*>(data.data()), &dataSize);
        if (result == ERROR_MORE_DATA) {
            // The maximum keeps a buffer from shrinking when only the other was too small: if
            // dataSize comes back as 1000, data grows to 1000 and name keeps its 256.
            name.resize(std::max<std::size_t>(name.size(), nameSize));
            data.resize(std::max<std::size_t>(data.size(), dataSize));
            continue;
        }
        if (result != ERROR_SUCCESS)
            return result;
        // Cuts the texts to the returned sizes; the buffers are longer and may hold NULs after the
        // name.
        value.name.assign(name.data(), nameSize);
        value.type = type;
        value.data.assign(data.data(), dataSize);
        return ERROR_SUCCESS;
    }
}

LONG readSubkeyAt(HKEY key, DWORD index, registry::HiveKey& subkey)
{
    std::string name(256, '\0');
    std::string keyClass(256, '\0');
    while (true) {
        auto nameSize = static_cast<DWORD>(name.size());
        auto classSize = static_cast<DWORD>(keyClass.size());
        // Retried like readValueAt, with the class name in place of the data. The last null leaves
        // out the time of the last write.
        const LONG result = RegEnumKeyExA(key, index, name.data(), &nameSize, nullptr,
                                          keyClass.data(), &classSize, nullptr);
        if (result == ERROR_MORE_DATA) {
            name.resize(std::max<std::size_t>(name.size(), nameSize));
            keyClass.resize(std::max<std::size_t>(keyClass.size(), classSize));
            continue;
        }
        if (result != ERROR_SUCCESS)
            return result;
        subkey.name.assign(name.data(), nameSize);
        subkey.keyClass.assign(keyClass.data(), classSize);
        return ERROR_SUCCESS;
    }
}

} // namespace

LONG readRegValues(HKEY key, std::vector<registry::HiveValue>& values)
{
    for (DWORD index = 0;; ++index) {
        registry::HiveValue value;
        const LONG result = readValueAt(key, index, value);
        // The normal end of the loop: the number of values is not asked for beforehand.
        if (result == ERROR_NO_MORE_ITEMS)
            return ERROR_SUCCESS;
        if (result != ERROR_SUCCESS)
            return result;
        values.push_back(std::move(value));
    }
}

LONG readRegSubkeys(HKEY key, std::vector<registry::HiveKey>& subkeys)
{
    for (DWORD index = 0;; ++index) {
        registry::HiveKey subkey;
        const LONG result = readSubkeyAt(key, index, subkey);
        if (result == ERROR_NO_MORE_ITEMS)
            return ERROR_SUCCESS;
        if (result != ERROR_SUCCESS)
            return result;
        subkeys.push_back(std::move(subkey));
    }
}

// Fills in only the values and subkeys of tree. A key's class comes from its parent's enumeration,
// so the class of the top key is not set here.
LONG readRegKeyTree(HKEY key, registry::HiveKey& tree)
{
    std::vector<registry::HiveValue> values;
    if (const LONG result = readRegValues(key, values))
        return result;
    // std::move is only a cast, so ensure still sees the name; value is emptied by the assignment
    // that follows.
    for (registry::HiveValue& value : values)
        tree.values.ensure(value.name).first = std::move(value);
    std::vector<registry::HiveKey> subkeys;
    if (const LONG result = readRegSubkeys(key, subkeys))
        return result;
    // The subkeys are listed in full before the first is opened. Each child handle closes at the
    // end of its round, so one handle per level is open during the descent.
    for (const registry::HiveKey& found : subkeys) {
        RegKeyHolder child;
        // One subkey that cannot be opened fails the whole read, so no incomplete tree is passed
        // off as complete.
        if (const LONG result = RegOpenKeyExA(key, found.name.c_str(), 0, KEY_READ, child.receive()))
            return result;
        registry::HiveKey& subtree = tree.subkeys.ensure(found.name).first;
        subtree.keyClass = found.keyClass;
        if (const LONG result = readRegKeyTree(child.get(), subtree))
            return result;
    }
    return ERROR_SUCCESS;
}
