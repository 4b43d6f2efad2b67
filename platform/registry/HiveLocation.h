#pragma once

// Where each hive's file lives. CALLWRIGHT_REGISTRY_DIR, when set and not
// empty, puts every hive file in that folder; it is read each time a hive is
// located, so a test may point it elsewhere between calls.
//   HKEY_CURRENT_USER    $XDG_CONFIG_HOME/callwright/user.reg (else ~/.config/...)
//   HKEY_LOCAL_MACHINE   /var/lib/callwright/machine.reg
//   HKEY_USERS           /var/lib/callwright/users.reg
//   HKEY_CURRENT_CONFIG  /var/lib/callwright/config.reg

#include <sys/types.h>

#include <string>
#include <string_view>

namespace registry {

enum class HiveId { CurrentUser, LocalMachine, Users, CurrentConfig };

struct HiveLocation {
    HiveId id = HiveId::CurrentUser;
    std::string file;

    static HiveLocation locate(HiveId id);

    // The root key's full name, as the hive file's keys begin.
    std::string_view rootName() const;
    std::string folder() const;
    std::string lockFile() const { return file + ".lock"; }
    std::string temporaryFile() const { return file + ".tmp"; }
    // A new hive file: the user's is readable by its owner only (it holds a
    // password in plain text); the shared ones by everyone.
    mode_t fileMode() const { return id == HiveId::CurrentUser ? 0600 : 0644; }
    mode_t folderMode() const { return id == HiveId::CurrentUser ? 0700 : 0755; }
};

} // namespace registry
