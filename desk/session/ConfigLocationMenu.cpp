/*
 * Switches the settings root by writing through a reference to the owner's variable, so code
 * reading that variable sees the new hive at once. Each command sets both check marks itself,
 * which leaves exactly one checked after a click.
 */
#include "desk/session/ConfigLocationMenu.h"

#include "platform/forms/Menu.h"

ConfigLocationMenu::ConfigLocationMenu(HKEY& settingsRoot, forms::Menu& mnuPerMachine,
                                       forms::Menu& mnuPerWindowsUser)
    : m_settingsRoot(settingsRoot)
    , m_perMachine(mnuPerMachine)
    , m_perWindowsUser(mnuPerWindowsUser) {}

void ConfigLocationMenu::mnuPerMachine_Click() {
    m_settingsRoot = HKEY_LOCAL_MACHINE;
    m_perMachine.setChecked(true);
    m_perWindowsUser.setChecked(false);
}

void ConfigLocationMenu::mnuPerWindowsUser_Click() {
    m_settingsRoot = HKEY_CURRENT_USER;
    m_perMachine.setChecked(false);
    m_perWindowsUser.setChecked(true);
}
