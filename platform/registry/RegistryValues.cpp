// The value calls of Registry.h; the key calls are in Registry.cpp.

#include "platform/registry/Registry.h"

#include "platform/registry/CallerBuffer.h"
#include "platform/registry/HandleTable.h"
#include "platform/registry/HiveFile.h"
#include "platform/registry/KeyView.h"
#include "platform/registry/RegistryKeyHandle.h"

#include <cstring>
#include <functional>
#include <string>
#include <string_view>

using namespace registry;

namespace {

// Changes the values of the key behind the handle, in the layer that holds it.
LONG changeValues(HKEY hKey, const std::function<LONG(HiveKey& key, bool& changed)>& change)
{
    const auto handle = HandleTable::instance().find(hKey);
    if (!handle)
        return ERROR_INVALID_HANDLE;
    if (!handle->allows(KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    const KeyView view(*handle);
    const auto layer = view.holdingLayer();
    if (!layer)
        return view.status(ERROR_KEY_DELETED);
    const KeyPath& path = handle->layers[*layer].path;
    // The view only picks the layer. The key is looked up again in the update, since it may have
    // been deleted in between, and change works on that fresh copy.
    return HiveFile(handle->layers[*layer].hive).update([&](HiveKey& root, bool& changed) {
        HiveKey* key = root.find(path);
        return key ? change(*key, changed) : ERROR_KEY_DELETED;
    });
}

} // namespace

LONG RegQueryValueExA(HKEY hKey, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* cbData)
{
    // A buffer without a size is refused, as nothing would limit the copy; a size without a buffer
    // asks how large the data is.
    if (reserved || (data && !cbData))
        return ERROR_INVALID_PARAMETER;
    const auto handle = HandleTable::instance().find(hKey);
    if (!handle)
        return ERROR_INVALID_HANDLE;
    if (!handle->allows(KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    const KeyView view(*handle);
    // The values come from one layer alone, so a name missing there is not searched for in the
    // other.
    const HiveKey* key = view.key();
    if (!key)
        return view.status(ERROR_KEY_DELETED);
    const HiveValue* value = key->values.find(textOf(valueName));
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    // Set before the copy, so the caller learns the type even when the buffer turns out too small.
    if (type)
        *type = value->type;
    return copyData(value->data, data, cbData);
}

LONG RegSetValueExA(HKEY hKey, const char* valueName, DWORD /*reserved*/, DWORD type,
                    const BYTE* data, DWORD cbData)
{
    // Null data with a count of 0 is allowed and stores an empty value.
    if (!data && cbData != 0)
        return ERROR_INVALID_PARAMETER;
    const std::string_view name = textOf(valueName);
    if (!isStorableName(name))
        return ERROR_INVALID_PARAMETER;
    // The conditional keeps a null pointer out of the string constructor. The count sets the
    // length, so NUL bytes inside the data or at its end are kept.
    const std::string bytes = data ? std::string(reinterpret_cast<const char*>(data), cbData)
                                   : std::string();
    return changeValues(hKey, [&](HiveKey& key, bool& changed) {
        // A newly added value counts as a change by itself, because one whose type and bytes equal
        // the defaults must still reach the file.
        auto [value, added] = key.values.ensure(name);
        // Storing what is already there leaves the file alone.
        changed = added || value.type != type || value.data != bytes;
        value.type = type;
        value.data = bytes;
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValueA(HKEY hKey, const char* valueName)
{
    const std::string_view name = textOf(valueName);
    return changeValues(hKey, [&](HiveKey& key, bool& changed) {
        changed = key.values.remove(name);
        return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegEnumValueA(HKEY hKey, DWORD index, char* valueName, DWORD* cchValueName,
                   DWORD* reserved, DWORD* type, BYTE* data, DWORD* cbData)
{
    if (!valueName || !cchValueName || reserved || (data && !cbData))
        return ERROR_INVALID_PARAMETER;
    const auto handle = HandleTable::instance().find(hKey);
    if (!handle)
        return ERROR_INVALID_HANDLE;
    if (!handle->allows(KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    const KeyView view(*handle);
    const HiveKey* key = view.key();
    if (!key)
        return view.status(ERROR_KEY_DELETED);
    // Indexes run without gaps, so once value 0 is deleted the former value 1 answers at index 0;
    // a loop that deletes as it goes can stay at 0.
    if (index >= key->values.size())
        return ERROR_NO_MORE_ITEMS;
    const HiveValue& value = key->values[index];
    // If the name does not fit, type and data stay untouched; if only the data does not fit, name
    // and type have already been given out.
    if (const LONG copied = copyText(value.name, valueName, cchValueName))
        return copied;
    if (type)
        *type = value.type;
    return copyData(value.data, data, cbData);
}
