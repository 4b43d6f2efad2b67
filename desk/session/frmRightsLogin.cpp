/*
 * Compares a typed password with the one in force and, on a match, opens the permissions dialog it
 * was given by reference. The OK button and the Enter key both end in cmdOK_Click, so the check
 * exists once. The referenced dialog must outlive this form.
 */
#include "desk/session/frmRightsLogin.h"

#include "desk/session/CentreOnScreen.h"
#include "desk/session/UserPermissions.h"
#include "desk/session/frmUserRights.h"

#include "platform/forms/MsgBox.h"

namespace {

constexpr int KeyReturn = 13;

} // namespace

frmRightsLogin::frmRightsLogin(frmUserRights& userRights)
    : forms::Form(QStringLiteral("frmRightsLogin"))
    , m_userRights(userRights) {}

frmRightsLogin::~frmRightsLogin() = default;

void frmRightsLogin::design() {
    setCaption(QStringLiteral("Callwright 3.5"));
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setWidth(4860);
    setHeight(2700);

    lblMessage.setCaption(
        tr("Please enter the Administrator password to access the User Permissions."));
    lblMessage.move(240, 180, 4260, 495);
    lblPassword.setCaption(tr("Password:"));
    lblPassword.move(240, 945, 1200, 255);
    txtPass.setPasswordChar(QStringLiteral("*"));
    txtPass.move(1500, 900, 3000, 315);

    cmdOK.setCaption(tr("OK"));
    cmdOK.move(1020, 1560, 1215, 375);
    cmdCancel.setCaption(tr("Cancel"));
    cmdCancel.move(2520, 1560, 1215, 375);
    cmdCancel.setCancel(true);

    cmdOK.click = [this] {
        cmdOK_Click();
    };
    cmdCancel.click = [this] {
        unload();
    };
    txtPass.keyPress = [this](int& KeyAscii) {
        txtPass_KeyPress(KeyAscii);
    };
}

void frmRightsLogin::onLoad() {
    centreOnScreen(*this);
}

void frmRightsLogin::cmdOK_Click() {
    // The password is fetched at the moment of the check, so one changed since this form opened
    // already applies.
    if (txtPass.text() == EffectiveAdminPassword()) {
        // The permissions dialog is shown before this one unloads, and the return keeps a match
        // from running into the error message below.
        m_userRights.show(forms::ShowMode::Modeless);
        unload();
        return;
    }
    forms::MsgBox(tr("The password is invalid. Please try again."), forms::MsgBoxButtons::OkOnly,
                  forms::MsgBoxIcon::Critical);
    txtPass.setText(QString());
    txtPass.setFocus();
}

void frmRightsLogin::txtPass_KeyPress(int& KeyAscii) {
    if (KeyAscii != KeyReturn)
        return;
    // KeyAscii is a reference, so the zero reaches the caller and marks the key as used up. It is
    // set before the check, which may unload the form.
    KeyAscii = 0;
    cmdOK_Click();
}
