/*
 * Builds the records behind HKEYs, each with the hive layers its key can live in. predefinedRoot
 * recognises a root by its number, forRoot builds a root's record with full access, and child
 * extends a copy of a record to reach a key further down. A record from child can be deeper than a
 * hive allows, so callers test isWithinDepthLimit before they use it.
 */
#include "platform/registry/RegistryKeyHandle.h"

#include <algorithm>
#include <cstdint>

namespace registry {
namespace {

std::uintptr_t numberOf(HKEY key)
{
    // Roots are fixed numbers rather than addresses, so keys are compared as integers and not
    // dereferenced.
    return reinterpret_cast<std::uintptr_t>(key);
}

KeyLayer layerOf(HiveId hive, KeyPath classesPath = {})
{
    // Read before the next statement moves the path away.
    const std::size_t depth = classesPath.size();
    return KeyLayer{HiveLocation::locate(hive), std::move(classesPath), depth};
}

} // namespace

std::optional<RootKey> predefinedRoot(HKEY key)
{
    const std::uintptr_t number = numberOf(key);
    if (number == numberOf(HKEY_CLASSES_ROOT))
        return RootKey::ClassesRoot;
    if (number == numberOf(HKEY_CURRENT_USER))
        return RootKey::CurrentUser;
    if (number == numberOf(HKEY_LOCAL_MACHINE))
        return RootKey::LocalMachine;
    if (number == numberOf(HKEY_USERS))
        return RootKey::Users;
    if (number == numberOf(HKEY_CURRENT_CONFIG))
        return RootKey::CurrentConfig;
    return std::nullopt;
}

std::string_view rootKeyName(RootKey root)
{
    switch (root) {
    case RootKey::ClassesRoot:
        return "HKEY_CLASSES_ROOT";
    case RootKey::CurrentUser:
        return "HKEY_CURRENT_USER";
    case RootKey::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    case RootKey::Users:
        return "HKEY_USERS";
    case RootKey::CurrentConfig:
        return "HKEY_CURRENT_CONFIG";
    }
    return "";
}

} // namespace registry

using registry::HiveId;
using registry::RootKey;

RegistryKeyHandle RegistryKeyHandle::forRoot(RootKey root)
{
    RegistryKeyHandle handle;
    handle.root = root;
    handle.access = KEY_ALL_ACCESS;
    switch (root) {
    case RootKey::ClassesRoot:
        // The order matters: creationLayer takes layer 0 as the user's classes and layer 1 as the
        // machine's.
        handle.layers.push_back(registry::layerOf(HiveId::CurrentUser, {"Software", "Classes"}));
        handle.layers.push_back(registry::layerOf(HiveId::LocalMachine, {"SOFTWARE", "Classes"}));
        break;
    case RootKey::CurrentUser:
        handle.layers.push_back(registry::layerOf(HiveId::CurrentUser));
        break;
    case RootKey::LocalMachine:
        handle.layers.push_back(registry::layerOf(HiveId::LocalMachine));
        break;
    case RootKey::Users:
        handle.layers.push_back(registry::layerOf(HiveId::Users));
        break;
    case RootKey::CurrentConfig:
        handle.layers.push_back(registry::layerOf(HiveId::CurrentConfig));
        break;
    }
    return handle;
}

RegistryKeyHandle RegistryKeyHandle::child(const registry::KeyPath& subPath,
                                           REGSAM childAccess) const
{
    // The copy keeps the hive locations and classesDepth, so a child stays with the files its
    // parent was located in.
    RegistryKeyHandle handle = *this;
    handle.access = childAccess;
    handle.path.insert(handle.path.end(), subPath.begin(), subPath.end());
    // Every layer grows by the same elements: .txt below HKEY_CLASSES_ROOT gives
    // Software\Classes\.txt and SOFTWARE\Classes\.txt, while classesDepth stays 2.
    for (registry::KeyLayer& layer : handle.layers)
        layer.path.insert(layer.path.end(), subPath.begin(), subPath.end());
    return handle;
}

bool RegistryKeyHandle::isWithinDepthLimit() const
{
    // The classes prefix counts too: with a limit of 512, 510 levels below HKEY_CLASSES_ROOT pass
    // and 511 do not.
    return std::all_of(layers.begin(), layers.end(), [](const registry::KeyLayer& layer) {
        return layer.path.size() <= registry::kMaxKeyDepth;
    });
}
