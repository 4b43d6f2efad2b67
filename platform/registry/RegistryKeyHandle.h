#pragma once

// What an HKEY points to: the key's root and path, the access it was opened
// with, and the hive files it lives in, fixed when it was opened. Immutable
// once made; the handle table owns it until RegCloseKey.
//
// A key of HKEY_CLASSES_ROOT lives in two layers: the user's classes
// (HKEY_CURRENT_USER\Software\Classes) over the machine's
// (HKEY_LOCAL_MACHINE\SOFTWARE\Classes). Every other key lives in one.

#include "platform/registry/HiveLocation.h"
#include "platform/registry/KeyPath.h"
#include "platform/registry/Registry.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace registry {

enum class RootKey { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

std::optional<RootKey> predefinedRoot(HKEY key);
std::string_view rootKeyName(RootKey root);

struct KeyLayer {
    HiveLocation hive;
    KeyPath path;                 // from the hive's root
    std::size_t classesDepth = 0; // leading elements of path that lead to the classes key
};

// Rights that change something; a hive that may not be written refuses them.
inline constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK |
                                       DELETE | 0x00040000 /* WRITE_DAC */ |
                                       0x00080000 /* WRITE_OWNER */;

} // namespace registry

struct RegistryKeyHandle {
    registry::RootKey root = registry::RootKey::CurrentUser;
    registry::KeyPath path; // below the root
    REGSAM access = 0;
    std::vector<registry::KeyLayer> layers; // the user's classes before the machine's

    // A predefined root, with full access, its hives located now.
    static RegistryKeyHandle forRoot(registry::RootKey root);

    RegistryKeyHandle child(const registry::KeyPath& subPath, REGSAM childAccess) const;

    bool allows(REGSAM rights) const { return (access & rights) == rights; }

    // Whether the key lies within kMaxKeyDepth levels of its hive's root in
    // every layer; no key deeper than that can exist.
    bool isWithinDepthLimit() const;
};
