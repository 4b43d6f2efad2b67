/*
 * Turns stored lock values into enabled or disabled controls. The session's PermissionTable
 * carries them: InitPermissionNames fills in the names, LoadPermissions looks up each lock value
 * under its name, and ApplyPermissions maps each index to its controls through controlsOf. The
 * names must therefore be in place before the first load. The password functions stand apart from
 * the table and read the registry at each call, so a changed password counts from the next check
 * on.
 */
#include "desk/session/UserPermissions.h"

#include "desk/logging/AnsiText.h"
#include "desk/session/SettingsStore.h"
#include "desk/state/SessionState.h"
#include "desk/window/ScoraWindow.h"

#include <QCoreApplication>

#include <limits>
#include <vector>

const QString PermissionsKey = SettingsStore + QStringLiteral("Permissions");

namespace {

// Registry value names and, translated, the captions of the permissions dialog.
constexpr const char* PermissionNames[NamedPermissionCount] = {
    QT_TRANSLATE_NOOP("frmUserRights", "Choose Server"),
    QT_TRANSLATE_NOOP("frmUserRights", "Connect Show"),
    QT_TRANSLATE_NOOP("frmUserRights", "Change Show"),
    QT_TRANSLATE_NOOP("frmUserRights", "Helmboard"),
    QT_TRANSLATE_NOOP("frmUserRights", "Mode"),
    QT_TRANSLATE_NOOP("frmUserRights", "Caller Logging"),
    QT_TRANSLATE_NOOP("frmUserRights", "Show Scheduler"),
    QT_TRANSLATE_NOOP("frmUserRights", "Line Labeling"),
    QT_TRANSLATE_NOOP("frmUserRights", "Font"),
    QT_TRANSLATE_NOOP("frmUserRights", "Background Color"),
    QT_TRANSLATE_NOOP("frmUserRights", "Language"),
    QT_TRANSLATE_NOOP("frmUserRights", "Configuration Location"),
    QT_TRANSLATE_NOOP("frmUserRights", "Enable Line Status Color"),
    QT_TRANSLATE_NOOP("frmUserRights", "Toggle Screen"),
    QT_TRANSLATE_NOOP("frmUserRights", "Record Button"),
    QT_TRANSLATE_NOOP("frmUserRights", "Busy All Button"),
    QT_TRANSLATE_NOOP("frmUserRights", "Delay Dump Button"),
    QT_TRANSLATE_NOOP("frmUserRights", "Dial Button"),
    QT_TRANSLATE_NOOP("frmUserRights", "Hold Buttons"),
    QT_TRANSLATE_NOOP("frmUserRights", "Drop Buttons"),
};

const QString AdminPassName = QStringLiteral("AdminPass");
const QString BuiltInAdminPassword = QStringLiteral("Vardo");

// What one lock acts on. The "Font" lock disables the whole Fonts menu, while
// lifting it enables only its Application Fonts item: the Fonts menu itself
// stays as the role left it.
struct LockedControls {
    // Walked only while the lock is on, as enabledWhenFree is only while it is off. An item that
    // must follow its lock both ways has to be in both lists.
    std::vector<forms::Menu*> disabledWhenLocked;
    std::vector<forms::Menu*> enabledWhenFree;
    std::vector<forms::Image*> buttons;
    // Null for a lock without a session flag. Otherwise it points into the SessionState given to
    // controlsOf, so this struct must not outlive that object.
    bool* flag = nullptr;
};

LockedControls menuItem(forms::Menu& item, bool* flag = nullptr) {
    return {{&item}, {&item}, {}, flag};
}

LockedControls buttons(std::vector<forms::Image*> images, bool* flag = nullptr) {
    return {{}, {}, std::move(images), flag};
}

// Maps a table index to the controls behind it. The switch has no default, so a compiler that
// checks enum switches can point out a new PermissionIndex without a case. An index without
// controls gives empty lists and a null flag, which ApplyPermissions passes over without touching
// anything.
LockedControls controlsOf(ScoraWindow& w, SessionState& session, std::int32_t index) {
    switch (static_cast<PermissionIndex>(index)) {
    case PermChooseServer:
        return menuItem(w.mnuLogin);
    case PermConnectShow:
        return menuItem(w.mnuConnectShow);
    case PermChangeShow:
        return menuItem(w.mnuChangeShow, &session.ChangeShowAllowed);
    case PermHelmboard:
        return menuItem(w.mnuDirector);
    case PermMode:
        return menuItem(w.mnuMode);
    case PermCallerLogging:
        return menuItem(w.mnuCallerLog);
    case PermShowScheduler:
        return menuItem(w.mnuShowScheduler);
    case PermLineLabeling:
        return menuItem(w.mnuLineLabeling);
    case PermFont:
        return {{&w.mnuFontMain}, {&w.mnuFont}, {}, nullptr};
    case PermBackgroundColor:
        return menuItem(w.mnuBgrndColor);
    case PermLanguage:
        return menuItem(w.mnuLanguage);
    case PermConfigurationLocation:
        return menuItem(w.mnuConfigLocation);
    case PermLineStatusColor:
        return menuItem(w.mnuLineColors);
    case PermToggleScreen:
        return menuItem(w.mnuFullscreen);
    case PermRecordButton:
        return buttons({&w.RecordButton});
    case PermBusyAllButton:
        return buttons({&w.BusyAllButton});
    case PermDelayDumpButton:
        return buttons({&w.ProfaneButton});
    case PermDialButton:
        return buttons({&w.DialButton}, &session.DialAllowed);
    case PermHoldButtons:
        return buttons({&w.HoldButtCol1, &w.HoldButtCol2, &w.HoldButtCol3, &w.HoldButtCol4});
    case PermDropButtons:
        return buttons({&w.DropButtCol1, &w.DropButtCol2, &w.DropButtCol3, &w.DropButtCol4});
    case NamedPermissionCount:
        break;
    }
    return {};
}

bool isLocked(const PermissionEntry& entry) {
    return entry.Locked == 1;
}

// The Mode menu offers four hybrids, for which the 24-line layout has no room.
bool layoutOffers(const ScoraWindow& window, const SessionState& session, const forms::Menu* item) {
    return item != &window.mnuMode || !session.TwentyFourLineMode;
}

} // namespace

// The order of PermissionNames must match PermissionIndex, since the position alone ties a name to
// its controls. The untranslated text goes into the table because it is also the registry value
// name: rewording an entry would leave locks already stored under the old name unread.
void InitPermissionNames(SessionState& session) {
    for (int index = 0; index < NamedPermissionCount; ++index)
        session.PermissionTable[static_cast<std::size_t>(index)].Name =
            QString::fromLatin1(PermissionNames[index]);
}

void LoadPermissions(SessionState& session) {
    for (int index = 0; index < NamedPermissionCount; ++index) {
        PermissionEntry& entry = session.PermissionTable[static_cast<std::size_t>(index)];
        const std::int32_t stored =
            RegGetDword(session.SettingsRoot, PermissionsKey, entry.Name, 0);
        // The range test comes before the value is used: a stored 40000 is above 32767 and becomes
        // 0, while a stored 2 fits and is kept, yet does not lock because isLocked accepts only 1.
        const bool fits = stored >= std::numeric_limits<std::int16_t>::min() &&
                          stored <= std::numeric_limits<std::int16_t>::max();
        entry.Locked = fits ? stored : 0;
    }
}

void ApplyPermissions(ScoraWindow& window, SessionState& session) {
    for (int index = 0; index < NamedPermissionCount; ++index) {
        const bool locked = isLocked(session.PermissionTable[static_cast<std::size_t>(index)]);
        const LockedControls controls = controlsOf(window, session, index);
        // With the Mode lock off and a 24-line layout, the item comes from enabledWhenFree but
        // layoutOffers is false, so it is set disabled. With the lock on, the result is false
        // whatever the layout.
        for (forms::Menu* item : locked ? controls.disabledWhenLocked : controls.enabledWhenFree)
            item->setEnabled(!locked && layoutOffers(window, session, item));
        for (forms::Image* button : controls.buttons)
            button->setEnabled(!locked && session.CallControlsAllowed);
        // The flag follows the lock alone. With the Dial lock off and CallControlsAllowed false,
        // the button is disabled while DialAllowed is still true.
        if (controls.flag)
            *controls.flag = !locked;
    }
}

QString EffectiveAdminPassword() {
    const QString stored = RegGetString(HKEY_LOCAL_MACHINE, SettingsStore, AdminPassName, {});
    return stored.isEmpty() ? BuiltInAdminPassword : stored;
}

bool SaveAdminPassword(const QString& password) {
    // A text that the registry would change on its way (a character outside the
    // ANSI code page, a NUL) would put a password in force that nobody can type.
    const bool storable = !password.contains(QChar(0)) && fromAnsi(toAnsi(password)) == password;
    // Refusing before the write leaves the stored password untouched.
    if (!storable)
        return false;
    RegSaveString(HKEY_LOCAL_MACHINE, SettingsStore, AdminPassName, password);
    // The read-back decides success, not the write call. An empty password also passes when no
    // value is found, because the default is empty too; EffectiveAdminPassword then falls back to
    // the built-in one.
    return RegGetString(HKEY_LOCAL_MACHINE, SettingsStore, AdminPassName, {}) == password;
}
