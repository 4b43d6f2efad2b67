#pragma once

// The user permissions: twenty locks that an administrator puts on menu items
// of the Server, Connection and Options menus and on the studio, dial, hold
// and drop buttons. Each lock is a number in the "Permissions" subkey of the
// settings (1 locks; anything else does not), so the locks follow the
// settings root. The administrator's password lives in the machine's hive
// whatever the root.
//
// The names are written once and the locks read once at start-up; they reach
// the menus and buttons only when ApplyPermissions runs (after an attach and
// on OK in the permissions dialog).
//
// Thread: the GUI thread.

#include <QString>

#include <cstdint>

class ScoraWindow;
struct SessionState;

// The subkey of the locks below the settings root.
extern const QString PermissionsKey;

// Which entry locks what: the indices of PermissionTable.
enum PermissionIndex : std::int32_t {
    PermChooseServer = 0,
    PermConnectShow = 1,
    PermChangeShow = 2,
    PermHelmboard = 3,
    PermMode = 4,
    PermCallerLogging = 5,
    PermShowScheduler = 6,
    PermLineLabeling = 7,
    PermFont = 8,
    PermBackgroundColor = 9,
    PermLanguage = 10,
    PermConfigurationLocation = 11,
    PermLineStatusColor = 12,
    PermToggleScreen = 13,
    PermRecordButton = 14,
    PermBusyAllButton = 15,
    PermDelayDumpButton = 16,
    PermDialButton = 17,
    PermHoldButtons = 18,
    PermDropButtons = 19,
    NamedPermissionCount = 20,
};

// The names of entries 0 to 19; entry 20 keeps an empty name.
void InitPermissionNames(SessionState& session);

// Each named lock as stored under the settings root; a missing value, or one
// outside the 16-bit range of a check box's value, reads as not locked.
void LoadPermissions(SessionState& session);

// Every named lock applied to its menu items and buttons, and the Change Show
// and Dial flags set from theirs. A menu item follows its lock alone, but for
// the Mode menu, which a 24-line layout keeps disabled; a button is enabled
// only when its lock and the role in force both allow it, so a passive or
// disconnected desk keeps its buttons locked.
void ApplyPermissions(ScoraWindow& window, SessionState& session);

// The password that opens the permissions: "AdminPass" of the machine's
// settings, or the built-in one while that is missing or empty.
QString EffectiveAdminPassword();

// Stores a new administrator password and reads it back; false when the
// machine's hive did not take it (a user who may not write there) or the text
// cannot be stored as typed, so that the password in force is still the old one.
bool SaveAdminPassword(const QString& password);
