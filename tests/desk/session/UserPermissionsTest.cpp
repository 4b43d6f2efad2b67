// The user permissions on a whole desk: each lock on the menu items and
// buttons it governs, the role that still decides the buttons, the stored
// locks as the start-up reads them, and the administrator's login, the
// permissions dialog and the password change.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/session/RegSetInit.h"
#include "desk/session/SessionDialogs.h"
#include "desk/session/SettingsStore.h"
#include "desk/session/UserPermissions.h"
#include "desk/state/DeskState.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using desk_testing::AttachAs;

using MenuOf = forms::Menu ScoraWindow::*;
using ButtonOf = forms::Image ScoraWindow::*;

const QString InvalidPassword = QStringLiteral("The password is invalid. Please try again.");

// The set-up starts the server but leaves loading the desk to each test, because stored locks are
// read as the desk loads and must be written before that.
class UserPermissionsTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        startServer();
        // Keeps the desk from asking about saving when it closes. The start-up test closes it in
        // each pass without an answer queued.
        storeNumber(QStringLiteral("SaveReminderEnable"), 1);
    }

    SessionState& session() { return desk().state.session; }
    SessionDialogs& sessionDialogs() { return desk().sessionDialogs(); }

    // The station counts only for AttachAs::Station. The other kinds of attach leave it empty.
    void join(AttachAs attach, const QString& station = {}) {
        connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), attach, station);
    }

    // Clears the whole table before setting one entry, so a control found disabled can be put down
    // to that lock or to the role. It changes only the table in memory and applies it. Nothing is
    // stored.
    void lockOnly(int index, std::int32_t value) {
        for (PermissionEntry& entry : session().PermissionTable)
            entry.Locked = 0;
        session().PermissionTable[static_cast<std::size_t>(index)].Locked = value;
        ApplyPermissions(desk(), session());
    }

    // Writes the stored form of a lock. A desk already loaded does not see it until something
    // reads the locks again.
    static void storeLock(HKEY root, const QString& name, std::int32_t value) {
        RegSaveDword(root, PermissionsKey, name, value);
    }

    // Options > "User Permissions", the password typed and OK clicked.
    void logIn(const QString& password) {
        // Both windows stay open without blocking, so the form can be filled in after choose()
        // returns. The helper does not check the outcome: after a wrong password the login stays
        // loaded, and a caller expecting that must queue an answer for the box first.
        desk().mnuUserRights.choose();
        frmRightsLogin& login = sessionDialogs().rightsLogin;
        login.txtPass.setText(password);
        login.cmdOK.setValue(true);
    }
};

// One lock and what it governs. Controls are given as pointers to members, so the table needs no
// desk and can be applied to whichever one a test has loaded.
struct LockCase {
    int index;
    const char* name;
    std::vector<MenuOf> lockedMenus; // disabled by the lock
    std::vector<MenuOf> freeMenus;   // enabled without it
    std::vector<ButtonOf> buttons;
    // The session flag that goes with the lock, or null when there is none. It says "allowed", so
    // it is false while the lock is set.
    bool SessionState::*flag;
};

// The index is the position in PermissionTable and also that of the check box in the permissions
// dialog, so names and order must agree in all three. Font is the one case whose two menu lists
// differ: the lock disables mnuFontMain, while its absence is only sure to leave mnuFont enabled.
const std::vector<LockCase>& lockCases() {
    using W = ScoraWindow;
    static const std::vector<LockCase> cases = {
        {0, "Choose Server", {&W::mnuLogin}, {&W::mnuLogin}, {}, nullptr},
        {1, "Connect Show", {&W::mnuConnectShow}, {&W::mnuConnectShow}, {}, nullptr},
        {2,
         "Change Show",
         {&W::mnuChangeShow},
         {&W::mnuChangeShow},
         {},
         &SessionState::ChangeShowAllowed},
        {3, "Helmboard", {&W::mnuDirector}, {&W::mnuDirector}, {}, nullptr},
        {4, "Mode", {&W::mnuMode}, {&W::mnuMode}, {}, nullptr},
        {5, "Caller Logging", {&W::mnuCallerLog}, {&W::mnuCallerLog}, {}, nullptr},
        {6, "Show Scheduler", {&W::mnuShowScheduler}, {&W::mnuShowScheduler}, {}, nullptr},
        {7, "Line Labeling", {&W::mnuLineLabeling}, {&W::mnuLineLabeling}, {}, nullptr},
        {8, "Font", {&W::mnuFontMain}, {&W::mnuFont}, {}, nullptr},
        {9, "Background Color", {&W::mnuBgrndColor}, {&W::mnuBgrndColor}, {}, nullptr},
        {10, "Language", {&W::mnuLanguage}, {&W::mnuLanguage}, {}, nullptr},
        {11,
         "Configuration Location",
         {&W::mnuConfigLocation},
         {&W::mnuConfigLocation},
         {},
         nullptr},
        {12, "Enable Line Status Color", {&W::mnuLineColors}, {&W::mnuLineColors}, {}, nullptr},
        {13, "Toggle Screen", {&W::mnuFullscreen}, {&W::mnuFullscreen}, {}, nullptr},
        {14, "Record Button", {}, {}, {&W::RecordButton}, nullptr},
        {15, "Busy All Button", {}, {}, {&W::BusyAllButton}, nullptr},
        {16, "Delay Dump Button", {}, {}, {&W::ProfaneButton}, nullptr},
        {17, "Dial Button", {}, {}, {&W::DialButton}, &SessionState::DialAllowed},
        {18,
         "Hold Buttons",
         {},
         {},
         {&W::HoldButtCol1, &W::HoldButtCol2, &W::HoldButtCol3, &W::HoldButtCol4},
         nullptr},
        {19,
         "Drop Buttons",
         {},
         {},
         {&W::DropButtCol1, &W::DropButtCol2, &W::DropButtCol3, &W::DropButtCol4},
         nullptr},
    };
    return cases;
}

TEST_F(UserPermissionsTest, eachLockDisablesItsControlsAndOnlyOneLocks) {
    loadDesk();
    // A station is needed here, because in Passive Mode the buttons are disabled even without a
    // lock and the checks for enabled ones would fail.
    join(AttachAs::Station, QStringLiteral("Desk A"));
    ScoraWindow& w = desk();
    for (const LockCase& c : lockCases()) {
        SCOPED_TRACE(c.name);
        // Ties the index to the name, since the stored locks are found by name and the code
        // applies them by index.
        EXPECT_EQ(session().PermissionTable[static_cast<std::size_t>(c.index)].Name,
                  QString::fromLatin1(c.name));
        // Locks with 1 first and then sets 2, so the second half also proves that applying the
        // table enables again what the lock had disabled.
        lockOnly(c.index, 1);
        for (MenuOf menu : c.lockedMenus)
            EXPECT_FALSE((w.*menu).isEnabled());
        for (ButtonOf button : c.buttons)
            EXPECT_FALSE((w.*button).isEnabled());
        if (c.flag) {
            EXPECT_FALSE(session().*c.flag);
        }

        // A greyed box (2) is no lock.
        lockOnly(c.index, 2);
        for (MenuOf menu : c.freeMenus)
            EXPECT_TRUE((w.*menu).isEnabled());
        for (ButtonOf button : c.buttons)
            EXPECT_TRUE((w.*button).isEnabled());
        if (c.flag) {
            EXPECT_TRUE(session().*c.flag);
        }
    }
    // The named locks fill entries 0 to 19. The table goes on past them with an entry that has no
    // name.
    EXPECT_TRUE(session().PermissionTable[20].Name.isEmpty());
}

TEST_F(UserPermissionsTest, unlockingFontsLeavesTheFontsMenuAsTheRoleLeftIt) {
    loadDesk();
    join(AttachAs::Station, QStringLiteral("Desk A"));
    lockOnly(PermFont, 1);
    EXPECT_FALSE(desk().mnuFontMain.isEnabled());
    lockOnly(PermFont, 0);
    // Taking the lock away enables mnuFont but does not switch mnuFontMain back on. Code that
    // needs the outer menu enabled cannot rely on unlocking for it.
    EXPECT_FALSE(desk().mnuFontMain.isEnabled());
    EXPECT_TRUE(desk().mnuFont.isEnabled());
}

// A button is enabled only if both the role and its lock allow it. The stored lock on the drop
// buttons keeps them disabled in all three roles, while the unlocked buttons change with the role.
TEST_F(UserPermissionsTest, theButtonsFollowTheRoleAsWellAsTheirLocks) {
    const struct {
        const char* name;
        AttachAs attach;
        const char* station;
        bool buttonsEnabled;
    } cases[] = {
        {"producer", AttachAs::Station, "Desk A", true},
        {"talent", AttachAs::Talent, "", true},
        {"passive", AttachAs::Passive, "", false},
    };
    // Stored before the desk loads, so the lock takes the real way through the registry instead of
    // being set in the table.
    storeLock(HKEY_CURRENT_USER, QStringLiteral("Drop Buttons"), 1);
    loadDesk();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        join(c.attach, QString::fromLatin1(c.station));
        // The restore after an attach applies the permissions, as the road does.
        RegSetInit(desk().desk());
        ScoraWindow& w = desk();
        // Pointers rather than member pointers, so that a failure can print the button's own name.
        for (forms::Image* button :
             {&w.RecordButton, &w.BusyAllButton, &w.ProfaneButton, &w.DialButton, &w.HoldButtCol1,
              &w.HoldButtCol2, &w.HoldButtCol3, &w.HoldButtCol4})
            EXPECT_EQ(button->isEnabled(), c.buttonsEnabled) << button->name().toStdString();
        for (forms::Image* button :
             {&w.DropButtCol1, &w.DropButtCol2, &w.DropButtCol3, &w.DropButtCol4})
            EXPECT_FALSE(button->isEnabled()) << button->name().toStdString();
        // The flag follows the lock alone. In Passive Mode the Dial button is disabled and
        // DialAllowed is still true.
        EXPECT_TRUE(session().DialAllowed);
        EXPECT_TRUE(w.mnuConnectShow.isEnabled());
        EXPECT_TRUE(w.mnuLanguage.isEnabled());
        // Each role joins afresh, so the connection of the previous one has to be closed first.
        desk().Scora().Disconnect(QStringLiteral("Disconnect"));
    }
}

TEST_F(UserPermissionsTest, theStartUpReadsEachLockUnderTheSettingsRoot) {
    // What is stored and what the table must then hold. A missing entry reads as 0, and so does
    // 70000, while 2 and -1 come through unchanged.
    const struct {
        const char* name;
        std::optional<std::int32_t> stored;
        std::int32_t read;
    } cases[] = {
        {"Choose Server", 1, 1},        {"Connect Show", 2, 2}, {"Change Show", 0, 0},
        {"Helmboard", std::nullopt, 0}, {"Mode", 70000, 0},     {"Font", -1, -1},
    };
    for (const bool perMachine : {false, true}) {
        SCOPED_TRACE(perMachine);
        const HKEY root = perMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
        // ConfigLocation itself is always kept in the machine hive. Its value decides where the
        // locks are read: 0 means the user's hive, 1 the machine's.
        RegSaveDword(HKEY_LOCAL_MACHINE, SettingsStore, QStringLiteral("ConfigLocation"),
                     perMachine ? 1 : 0);
        for (const auto& c : cases) {
            if (c.stored)
                storeLock(root, QString::fromLatin1(c.name), *c.stored);
        }
        loadDesk();
        for (const auto& c : cases) {
            // Looked up by name, so this test does not depend on the order of the table. The
            // assertion on the iterator must stay ahead of its use.
            const auto entry = std::find_if(
                session().PermissionTable.begin(), session().PermissionTable.end(),
                [&](const PermissionEntry& e) { return e.Name == QLatin1String(c.name); });
            ASSERT_NE(entry, session().PermissionTable.end()) << c.name;
            EXPECT_EQ(entry->Locked, c.read) << c.name;
        }
        // Read, not applied: before an attach the menus keep their design.
        EXPECT_TRUE(desk().mnuLogin.isEnabled());
        // The next pass needs a new start-up to read the locks from the other root.
        closeDesk();
    }
}

TEST_F(UserPermissionsTest, theAdministratorsExactPasswordOpensThePermissions) {
    loadDesk();
    // An exact match is needed: other case or a trailing blank is refused. Once a password is
    // stored, the built-in one no longer opens the dialog.
    const struct {
        const char* stored; // "AdminPass"; empty: the built-in one holds
        const char* typed;
        bool opens;
    } cases[] = {
        {"", "Vardo", true},        {"", "vardo", false},       {"", "Vardo ", false},
        {"Secret", "Vardo", false}, {"Secret", "Secret", true},
    };
    frmRightsLogin& login = sessionDialogs().rightsLogin;
    frmUserRights& rights = sessionDialogs().userRights;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + "/" + c.typed);
        RegSaveString(HKEY_LOCAL_MACHINE, SettingsStore, QStringLiteral("AdminPass"),
                      QString::fromLatin1(c.stored));
        // An answer is queued only where a refusal is due, so that none is left over for a later
        // case.
        if (!c.opens)
            dialogs().answerMessageBox([](const forms::MsgBoxRequest& box) {
                EXPECT_EQ(box.prompt, InvalidPassword);
                EXPECT_EQ(box.icon, forms::MsgBoxIcon::Critical);
                return forms::MsgBoxResult::Ok;
            });
        logIn(QString::fromLatin1(c.typed));
        EXPECT_EQ(rights.isVisible(), c.opens);
        // A refusal leaves the login open with its box emptied for another try. Success closes it
        // and shows the permissions.
        EXPECT_EQ(login.isLoaded(), !c.opens);
        if (!c.opens) {
            EXPECT_TRUE(login.txtPass.text().isEmpty());
        }
        // Both forms are unloaded whatever the outcome, so that the next case does not find a
        // window left visible by this one.
        login.unload();
        rights.unload();
    }
    // Enter in the password box does what OK does.
    desk().mnuUserRights.choose();
    EXPECT_EQ(login.caption(), QStringLiteral("Callwright 3.5"));
    // The password stored by the last case above is still the one in force.
    login.txtPass.setText(QStringLiteral("Secret"));
    QTest::keyClick(login.txtPass.widget(), Qt::Key_Return);
    EXPECT_TRUE(rights.isVisible());
}

TEST_F(UserPermissionsTest, okStoresEveryBoxAndAppliesThemWhileCancelChangesNothing) {
    // One box starts ticked and one greyed, so the test can see a lock removed and a greyed value
    // kept.
    storeLock(HKEY_CURRENT_USER, QStringLiteral("Record Button"), 1);
    storeLock(HKEY_CURRENT_USER, QStringLiteral("Mode"), 2);
    loadDesk();
    join(AttachAs::Station, QStringLiteral("Desk A"));
    logIn(QStringLiteral("Vardo"));
    frmUserRights& rights = sessionDialogs().userRights;
    ASSERT_TRUE(rights.isVisible());
    for (const LockCase& c : lockCases())
        EXPECT_EQ(rights.chckPer[c.index].caption(), QString::fromLatin1(c.name));
    EXPECT_EQ(rights.chckPer[PermRecordButton].value(), 1);
    EXPECT_EQ(rights.chckPer[PermMode].value(), 2);
    EXPECT_EQ(rights.chckPer[PermDialButton].value(), 0);
    EXPECT_EQ(rights.fraButtons.caption(), QStringLiteral("Control Buttons"));

    // One lock is set and one removed, so a Cancel that stored either would differ from the start.
    rights.chckPer[PermDialButton].setValue(1);
    rights.chckPer[PermRecordButton].setValue(0);
    rights.cmdCancel.setValue(true);
    EXPECT_FALSE(rights.isLoaded());
    // The last argument is returned when the entry does not exist. No box can have the value -9,
    // so getting it back proves that nothing was written, not even a 0.
    EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, PermissionsKey, QStringLiteral("Dial Button"), -9),
              -9);

    logIn(QStringLiteral("Vardo"));
    rights.chckPer[PermDialButton].setValue(1);
    rights.chckPer[PermRecordButton].setValue(0);
    rights.cmdOK.setValue(true);
    EXPECT_FALSE(rights.isLoaded());
    for (const LockCase& c : lockCases()) {
        // Dial Button was ticked just now, Mode keeps its 2, and the rest must be 0. That covers
        // Record Button, which went from 1 to 0, and the locks that had no stored entry before, as
        // OK writes every box.
        const std::int32_t expected = c.index == PermDialButton ? 1 : c.index == PermMode ? 2 : 0;
        EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, PermissionsKey, QString::fromLatin1(c.name), -9),
                  expected)
            << c.name;
    }
    // The new locks take effect at once, without another attach or restart.
    EXPECT_FALSE(desk().DialButton.isEnabled());
    EXPECT_FALSE(session().DialAllowed);
    EXPECT_TRUE(desk().RecordButton.isEnabled());
}

// One attempt at changing the password, with what the dialog must show and which password must
// hold afterwards. The new password is a QString because one case uses letters outside Latin-1.
struct PasswordCase {
    const char* name;
    const char* oldPassword;
    QString newPassword;
    QString confirm;
    bool machineHiveWritable;
    const char* box; // empty: none
    // The boxes after OK: old, new, confirm (null: the dialog closed).
    const char* const* left;
    QString inForce;
};

// A wrong old password empties all three boxes. If only the new ones differ, the old one is kept
// and just those two are emptied.
const char* const AllEmptied[] = {"", "", ""};
const char* const NewEmptied[] = {"Vardo", "", ""};

// The parameter comes in through WithParamInterface, because the fixture already derives from the
// googletest base class and TestWithParam would bring in a second one.
class ChangePasswordTest : public UserPermissionsTest,
                           public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(ChangePasswordTest, okChangesThePasswordInForceOnlyWhenEverythingAgrees) {
    const PasswordCase& c = GetParam();
    loadDesk();
    logIn(QStringLiteral("Vardo"));
    sessionDialogs().userRights.cmdChangePassword.setValue(true);
    frmChangePassword& change = sessionDialogs().changePassword;
    ASSERT_TRUE(change.isVisible());
    // The permissions dialog stays open behind the password change.
    EXPECT_TRUE(sessionDialogs().userRights.isVisible());
    if (!c.machineHiveWritable) {
        const QString hive = QString::fromLocal8Bit(qgetenv("CALLWRIGHT_REGISTRY_DIR")) +
                             QStringLiteral("/machine.reg");
        // Made read-only only now, after the login and both dialogs, so that the save is the one
        // step left to fail.
        ASSERT_EQ(chmod(QFile::encodeName(hive).constData(), 0444), 0);
    }
    if (*c.box)
        dialogs().answerMessageBox([&](const forms::MsgBoxRequest& box) {
            EXPECT_EQ(box.prompt, QString::fromLatin1(c.box));
            EXPECT_EQ(box.icon, forms::MsgBoxIcon::Critical);
            return forms::MsgBoxResult::Ok;
        });

    change.txtOld.setText(QString::fromLatin1(c.oldPassword));
    change.txtNew.setText(c.newPassword);
    change.txtConfirm.setText(c.confirm);
    change.cmdOK.setValue(true);

    // The dialog stays open only when the user can correct the input. After a failed save it
    // closes just as after a successful one, and only the box tells them apart.
    EXPECT_EQ(change.isLoaded(), c.left != nullptr);
    if (c.left) {
        EXPECT_EQ(change.txtOld.text(), QString::fromLatin1(c.left[0]));
        EXPECT_EQ(change.txtNew.text(), QString::fromLatin1(c.left[1]));
        EXPECT_EQ(change.txtConfirm.text(), QString::fromLatin1(c.left[2]));
    }
    // Asks for the password in force instead of the stored text, so the built-in one is covered
    // too, which holds when nothing or an empty text is stored.
    EXPECT_EQ(EffectiveAdminPassword(), c.inForce);
}

// Two empty new passwords agree with each other and are accepted, which brings back the built-in
// one. A password that the store cannot keep exactly as typed is reported like a failed write, and
// the old one stays in force.
INSTANTIATE_TEST_SUITE_P(
    Passwords, ChangePasswordTest,
    ::testing::Values(
        PasswordCase{"wrongOld", "vardo", "n3w", "n3w", true,
                     "The old password does not match. Please try again.", AllEmptied, "Vardo"},
        PasswordCase{"newOnesDiffer", "Vardo", "n3w", "n3W", true,
                     "The new passwords do not match. Please try again.", NewEmptied, "Vardo"},
        PasswordCase{"changed", "Vardo", "n3w", "n3w", true, "", nullptr, "n3w"},
        PasswordCase{"emptyBringsTheBuiltInOneBack", "Vardo", "", "", true, "", nullptr, "Vardo"},
        PasswordCase{"machineHiveNotWritable", "Vardo", "n3w", "n3w", false,
                     "The new password could not be saved. The old password is still in force.",
                     nullptr, "Vardo"},
        PasswordCase{"notStorableAsTyped", "Vardo",
                     QStringLiteral(u"\u043f\u0430\u0440\u043e\u043b\u044c"),
                     QStringLiteral(u"\u043f\u0430\u0440\u043e\u043b\u044c"), true,
                     "The new password could not be saved. The old password is still in force.",
                     nullptr, "Vardo"}),
    [](const ::testing::TestParamInfo<PasswordCase>& info) {
        // The name becomes part of the test's name, so it must be unique and made of letters,
        // digits or underscores.
        return std::string(info.param.name);
    });

} // namespace
