/*
 * Drives the two choices of a small menu through their click handlers and checks what each choice
 * does to the registry root in use. The fixture holds the root in settingsRoot, and the command
 * object built over it changes that variable and the check marks. A test picks an item, then reads
 * settingsRoot, the marks or the stored values. Settings written under one root must stay there
 * when the other is chosen, so a switch only redirects later reads and writes.
 */
#include "desk/session/ConfigLocationMenu.h"

#include "desk/session/SettingsStore.h"
#include "tests/platform/forms/FormsTest.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"

namespace {

// The Options menu's "Configuration Location" submenu on a form of its own.
class ConfigLocationForm final : public forms::Form {
public:
    ConfigLocationForm()
        : forms::Form(QStringLiteral("frmConfigLocation")) {}

    forms::Menu mnuOptions{*this, QStringLiteral("mnuOptions")};
    forms::Menu mnuConfigLocation{*this, QStringLiteral("mnuConfigLocation")};
    forms::Menu mnuPerMachine{*this, QStringLiteral("mnuPerMachine")};
    forms::Menu mnuPerWindowsUser{*this, QStringLiteral("mnuPerWindowsUser")};

protected:
    void design() override {
        mnuOptions.setCaption(QStringLiteral("&Options"));
        mnuConfigLocation.setCaption(QStringLiteral("Configuration Location"));
        mnuPerMachine.setCaption(QStringLiteral("Per Machine"));
        mnuPerWindowsUser.setCaption(QStringLiteral("Per Windows User"));
        mnuConfigLocation.setItems({&mnuPerMachine, &mnuPerWindowsUser});
        mnuOptions.setItems({&mnuConfigLocation});
        setMenus({&mnuOptions});
    }
};

class ConfigLocationMenuTest : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form.load();
        form.mnuPerMachine.click = [this] {
            commands.mnuPerMachine_Click();
        };
        form.mnuPerWindowsUser.click = [this] {
            commands.mnuPerWindowsUser_Click();
        };
    }
    void TearDown() override {
        form.unload();
        FormsTest::TearDown();
    }

    bool checkedPerMachine() const { return form.mnuPerMachine.isChecked(); }
    bool checkedPerWindowsUser() const { return form.mnuPerWindowsUser.isChecked(); }

    TemporaryRegistryDir registryDir;
    ConfigLocationForm form;
    HKEY settingsRoot = HKEY_CURRENT_USER;
    // Must stay below settingsRoot and form: members are built in the order of declaration, and
    // this one is built from both.
    ConfigLocationMenu commands{settingsRoot, form.mnuPerMachine, form.mnuPerWindowsUser};
};

TEST_F(ConfigLocationMenuTest, eachCommandMovesTheRootAndTheCheckMark) {
    const struct {
        // A pointer to member lets a row name its menu item before any form is at hand; the loop
        // applies it to the fixture's form.
        forms::Menu ConfigLocationForm::*item;
        HKEY root;
        bool perMachine;
        bool perWindowsUser;
    } steps[] = {
        {&ConfigLocationForm::mnuPerMachine, HKEY_LOCAL_MACHINE, true, false},
        {&ConfigLocationForm::mnuPerMachine, HKEY_LOCAL_MACHINE, true, false},
        {&ConfigLocationForm::mnuPerWindowsUser, HKEY_CURRENT_USER, false, true},
        {&ConfigLocationForm::mnuPerWindowsUser, HKEY_CURRENT_USER, false, true},
        {&ConfigLocationForm::mnuPerMachine, HKEY_LOCAL_MACHINE, true, false},
    };
    // Nothing is reset between steps, so a repeated row picks an item that is already checked. It
    // must stay checked rather than toggle off.
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(step++);
        (form.*s.item).choose();
        EXPECT_EQ(settingsRoot, s.root);
        EXPECT_EQ(checkedPerMachine(), s.perMachine);
        EXPECT_EQ(checkedPerWindowsUser(), s.perWindowsUser);
    }
}

TEST_F(ConfigLocationMenuTest, switchingWritesCopiesAndStoresNothing) {
    RegSaveString(settingsRoot, SettingsStore, "Server", "user-server");

    form.mnuPerMachine.choose();

    // The fallback passed here is empty, so an empty result means that the user's value was not
    // copied to the machine root.
    EXPECT_EQ(RegGetString(settingsRoot, SettingsStore, "Server", {}), QString());
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvane Systems\\Scora"));
    RegSaveString(settingsRoot, SettingsStore, "Server", "machine-server");

    form.mnuPerWindowsUser.choose();

    EXPECT_EQ(RegGetString(settingsRoot, SettingsStore, "Server", {}), "user-server");
    // -7 is only the fallback for a missing value. Getting it back shows that neither switch
    // stored the choice under the machine root.
    EXPECT_EQ(RegGetDword(HKEY_LOCAL_MACHINE, SettingsStore, "ConfigLocation", -7), -7);
    EXPECT_EQ(RegGetString(HKEY_LOCAL_MACHINE, SettingsStore, "Server", {}), "machine-server");
}

} // namespace
