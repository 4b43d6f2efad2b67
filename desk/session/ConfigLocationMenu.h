#pragma once

// The two commands of Options > "Configuration Location": they move the
// settings root between the current user's hive ("Per Windows User") and the
// machine's ("Per Machine") and move the check mark with it. Neither writes,
// copies or reloads anything: every later read and write simply goes to the
// new root, and the choice itself is stored only by the shut-down save.
//
// Lifetime: borrows the root and the two menu items from the main window,
// which outlives it. Thread: the GUI thread.

#include "platform/registry/Registry.h"

namespace forms {
class Menu;
}

class ConfigLocationMenu {
public:
    ConfigLocationMenu(HKEY& settingsRoot, forms::Menu& mnuPerMachine,
                       forms::Menu& mnuPerWindowsUser);

    void mnuPerMachine_Click();
    void mnuPerWindowsUser_Click();

private:
    HKEY& m_settingsRoot;
    forms::Menu& m_perMachine;
    forms::Menu& m_perWindowsUser;
};
