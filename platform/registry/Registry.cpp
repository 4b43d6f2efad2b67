/*
 * Answers the key calls: open, create, delete, enumerate and close. Apart from close, they turn an
 * HKEY into a handle record; those that take a path derive a child record from it, check its depth
 * and use a KeyView to find the hive layer that holds the key. Reads are answered from the view,
 * while changes run inside HiveFile::update, whose lambda looks the key up again because the hive
 * may have changed since the view was made. Opening and creating add the new record to the handle
 * table, and RegCloseKey takes it out.
 */
#include "platform/registry/Registry.h"

#include "platform/registry/CallerBuffer.h"
#include "platform/registry/HandleTable.h"
#include "platform/registry/HiveAccess.h"
#include "platform/registry/HiveFile.h"
#include "platform/registry/KeyView.h"
#include "platform/registry/RegistryKeyHandle.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

using namespace registry;

namespace {

// The shared pointer keeps the record alive through the call even if another thread closes the
// handle meanwhile.
std::shared_ptr<const RegistryKeyHandle> lookup(HKEY key)
{
    return HandleTable::instance().find(key);
}

// A new key's name must fit in a hive file and within Windows' length limit.
bool isCreatablePath(const KeyPath& path)
{
    // An empty path passes, so a create call may name the handle's own key.
    return std::all_of(path.begin(), path.end(), [](const std::string& name) {
        return isStorableName(name) && name.size() <= kMaxKeyNameLength;
    });
}

KeyPath parentPath(const KeyPath& path)
{
    // The path must have at least one element, or end() - 1 is out of range.
    return KeyPath(path.begin(), path.end() - 1);
}

// Whether the key of a handle is still there. A predefined root always is, even
// when its classes key has not been made in any hive yet.
LONG handleKeyStatus(const RegistryKeyHandle& handle)
{
    if (handle.path.empty())
        return ERROR_SUCCESS;
    return KeyView(handle).status(ERROR_KEY_DELETED);
}

// Whether a key missing from `view` was deleted under its parent's handle or
// never existed below it.
LONG missingKeyError(const RegistryKeyHandle& parent, const KeyView& view)
{
    // The parent is asked first, so that a key deleted behind the handle is told apart from a name
    // that was never below it.
    const LONG parentStatus = handleKeyStatus(parent);
    return parentStatus != ERROR_SUCCESS ? parentStatus : view.status(ERROR_FILE_NOT_FOUND);
}

// Where a new key of HKEY_CLASSES_ROOT goes: beside its nearest ancestor in
// the user's classes when the user's classes hold more of its path than the
// machine's; otherwise to the machine's classes, as on Windows, when the
// machine's hive may be written, and else to the user's.
std::size_t creationLayer(const RegistryKeyHandle& key, const KeyView& view)
{
    if (key.layers.size() == 1)
        return 0;
    const std::size_t user = view.existingDepth(0);
    const std::size_t machine = view.existingDepth(1);
    // A tie goes to the user's classes: depths 1 and 1 give layer 0, while 1 and 2, or 0 and 0,
    // try the machine's.
    if (user > 0 && user >= machine)
        return 0;
    return checkHiveWritable(key.layers[1].hive) == ERROR_SUCCESS ? 1 : 0;
}

LONG checkWritableIfAsked(REGSAM access, const KeyLayer& layer)
{
    if ((access & kWriteRights) == 0)
        return ERROR_SUCCESS;
    return checkHiveWritable(layer.hive);
}

// Removes the key at `path` and everything below it; `requireLeaf` refuses a
// key that has subkeys.
LONG removeKey(HiveKey& root, const KeyPath& path, bool requireLeaf)
{
    // The removal goes through the parent's list, so the path must not be empty.
    HiveKey* parent = root.find(parentPath(path));
    const HiveKey* key = parent ? parent->subkeys.find(path.back()) : nullptr;
    if (!key)
        return ERROR_FILE_NOT_FOUND;
    if (requireLeaf && !key->subkeys.empty())
        return ERROR_ACCESS_DENIED;
    parent->subkeys.remove(path.back());
    return ERROR_SUCCESS;
}

} // namespace

LONG RegOpenKeyExA(HKEY hKey, const char* subKey, DWORD /*options*/, REGSAM access, HKEY* result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    const auto parent = lookup(hKey);
    if (!parent)
        return ERROR_INVALID_HANDLE;
    // The new handle gets the rights asked for here, whatever the parent handle allows.
    RegistryKeyHandle child = parent->child(splitKeyPath(textOf(subKey)), access);
    if (!child.isWithinDepthLimit())
        return ERROR_INVALID_PARAMETER;
    const KeyView view(child);
    const auto layer = view.holdingLayer();
    if (!layer)
        return missingKeyError(*parent, view);
    if (const LONG denied = checkWritableIfAsked(access, child.layers[*layer]))
        return denied;
    *result = HandleTable::instance().add(std::move(child));
    return ERROR_SUCCESS;
}

LONG RegCreateKeyExA(HKEY hKey, const char* subKey, DWORD /*reserved*/, const char* keyClass,
                     DWORD /*options*/, REGSAM access, const void* /*security*/, HKEY* result,
                     DWORD* disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    const auto parent = lookup(hKey);
    if (!parent)
        return ERROR_INVALID_HANDLE;
    if (!parent->allows(KEY_CREATE_SUB_KEY))
        return ERROR_ACCESS_DENIED;
    const KeyPath subPath = splitKeyPath(textOf(subKey));
    const std::string newClass(textOf(keyClass));
    if (!isCreatablePath(subPath) || !isStorableName(newClass))
        return ERROR_INVALID_PARAMETER;

    RegistryKeyHandle child = parent->child(subPath, access);
    if (!child.isWithinDepthLimit())
        return ERROR_INVALID_PARAMETER;
    const KeyView view(child);
    bool createdLast = false;
    if (const auto layer = view.holdingLayer()) {
        if (const LONG denied = checkWritableIfAsked(access, child.layers[*layer]))
            return denied;
    } else {
        // A create must not bring back a deleted key behind the handle, which ensure would do, as
        // it makes every missing key on the path.
        if (const LONG parentStatus = handleKeyStatus(*parent))
            return parentStatus;
        const KeyLayer& target = child.layers[creationLayer(child, view)];
        // With one layer the parent is checked again inside the update, as another process may
        // have deleted it. With two, the parent may exist only in the other layer, so its absence
        // here is no error.
        const bool checkParent = child.layers.size() == 1;
        // Drops the part the caller named: creating B\C below A gives the target A\B\C and leaves
        // A.
        const KeyPath parentInHive(target.path.begin(), target.path.end() - subPath.size());
        const LONG created = HiveFile(target.hive).update([&](HiveKey& root, bool& changed) {
            if (checkParent && !root.find(parentInHive))
                return ERROR_KEY_DELETED;
            HiveKey& key = root.ensure(target.path, changed, createdLast);
            // If another process made the key after the view was taken, createdLast is false: the
            // class it has is kept and the call reports an opened key.
            if (createdLast)
                key.keyClass = newClass;
            return ERROR_SUCCESS;
        });
        if (created != ERROR_SUCCESS)
            return created;
    }
    if (disposition)
        *disposition = createdLast ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = HandleTable::instance().add(std::move(child));
    return ERROR_SUCCESS;
}

LONG RegDeleteKeyA(HKEY hKey, const char* subKey)
{
    if (!subKey)
        return ERROR_INVALID_PARAMETER;
    const auto handle = lookup(hKey);
    if (!handle)
        return ERROR_INVALID_HANDLE;
    const KeyPath subPath = splitKeyPath(subKey);
    const RegistryKeyHandle target = handle->child(subPath, 0);
    if (!target.isWithinDepthLimit())
        return ERROR_INVALID_PARAMETER;
    if (target.path.empty())
        return ERROR_ACCESS_DENIED; // a root key is never deleted
    const KeyView view(target);
    const auto layer = view.holdingLayer();
    // With an empty path the missing key is the handle's own, so there is no parent to ask about.
    if (!layer)
        return subPath.empty() ? view.status(ERROR_KEY_DELETED) : missingKeyError(*handle, view);
    const KeyPath& path = target.layers[*layer].path;
    return HiveFile(target.layers[*layer].hive).update([&](HiveKey& root, bool& changed) {
        const LONG removed = removeKey(root, path, true);
        // A refused or failed removal reports no change to the hive.
        changed = removed == ERROR_SUCCESS;
        return removed;
    });
}

LONG RegDeleteTreeA(HKEY hKey, const char* subKey)
{
    const auto handle = lookup(hKey);
    if (!handle)
        return ERROR_INVALID_HANDLE;
    const KeyPath subPath = splitKeyPath(textOf(subKey));
    REGSAM needed = DELETE | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE;
    // An empty path also clears the values of the handle's own key, hence the extra right.
    if (subPath.empty())
        needed |= KEY_SET_VALUE;
    if (!handle->allows(needed))
        return ERROR_ACCESS_DENIED;
    const RegistryKeyHandle target = handle->child(subPath, 0);
    if (!target.isWithinDepthLimit())
        return ERROR_INVALID_PARAMETER;
    const KeyView view(target);
    const auto layer = view.holdingLayer();
    if (!layer)
        return subPath.empty() ? view.status(ERROR_KEY_DELETED) : missingKeyError(*handle, view);
    const KeyPath& path = target.layers[*layer].path;
    return HiveFile(target.layers[*layer].hive).update([&](HiveKey& root, bool& changed) {
        // A named key is removed whole; with an empty path the handle's key stays and only loses
        // its contents.
        if (!subPath.empty()) {
            const LONG removed = removeKey(root, path, false);
            changed = removed == ERROR_SUCCESS;
            return removed;
        }
        HiveKey* key = root.find(path);
        if (!key)
            return ERROR_KEY_DELETED;
        // Clearing a key that is already empty counts as no change.
        changed = !key->values.empty() || !key->subkeys.empty();
        key->values.clear();
        key->subkeys.clear();
        return ERROR_SUCCESS;
    });
}

LONG RegEnumKeyExA(HKEY hKey, DWORD index, char* name, DWORD* cchName, DWORD* reserved,
                   char* keyClass, DWORD* cchClass, void* lastWriteTime)
{
    if (!name || !cchName || reserved || (keyClass && !cchClass))
        return ERROR_INVALID_PARAMETER;
    const auto handle = lookup(hKey);
    if (!handle)
        return ERROR_INVALID_HANDLE;
    if (!handle->allows(KEY_ENUMERATE_SUB_KEYS))
        return ERROR_ACCESS_DENIED;
    const KeyView view(*handle);
    if (!view.holdingLayer())
        return view.status(ERROR_KEY_DELETED);
    const HiveKey* subkey = view.subkeyAt(index);
    if (!subkey)
        return ERROR_NO_MORE_ITEMS;
    if (const LONG copied = copyText(subkey->name, name, cchName))
        return copied;
    // With cchClass but no buffer, the caller gets the length of the class without the NUL.
    if (keyClass) {
        if (const LONG copied = copyText(subkey->keyClass, keyClass, cchClass))
            return copied;
    } else if (cchClass) {
        *cchClass = static_cast<DWORD>(subkey->keyClass.size());
    }
    // Hive files keep no times: the last write time reads as zero.
    if (lastWriteTime)
        std::memset(lastWriteTime, 0, 8);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey)
{
    // Roots are answered before the table is asked, so closing one can be repeated freely.
    if (predefinedRoot(hKey))
        return ERROR_SUCCESS;
    return HandleTable::instance().remove(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
