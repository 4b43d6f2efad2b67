/*
 * Checks and stores a new administrator password entered in three masked boxes. The OK handler
 * tests the old password first, then that the two new ones agree, and only then calls
 * SaveAdminPassword. Each failed test returns early with the dialog still open, while a save
 * attempt ends in closing it.
 */
#include "desk/session/frmChangePassword.h"

#include "desk/session/CentreOnScreen.h"
#include "desk/session/UserPermissions.h"

#include "platform/forms/MsgBox.h"

namespace {

void showError(const QString& text) {
    forms::MsgBox(text, forms::MsgBoxButtons::OkOnly, forms::MsgBoxIcon::Critical);
}

} // namespace

frmChangePassword::frmChangePassword()
    : forms::Form(QStringLiteral("frmChangePassword")) {}

frmChangePassword::~frmChangePassword() = default;

void frmChangePassword::design() {
    setCaption(QStringLiteral("Callwright 3.5"));
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setWidth(5100);
    setHeight(2985);

    // The rows hold references to the form's own members, so the loop below sets up the real
    // controls and not copies.
    const struct {
        forms::Label& label;
        QString caption;
        forms::TextBox& box;
    } rows[] = {
        {lblOld, tr("Old Password:"), txtOld},
        {lblNew, tr("New Password:"), txtNew},
        {lblConfirm, tr("Confirm New Password:"), txtConfirm},
    };
    // Each row sits 480 below the one before, so the boxes start at 240, 720 and 1200; a label
    // lies 45 lower than its box.
    double top = 240;
    for (const auto& row : rows) {
        row.label.setCaption(row.caption);
        row.label.move(240, top + 45, 2940, 255);
        row.box.setPasswordChar(QStringLiteral("*"));
        row.box.move(3240, top, 1620, 315);
        top += 480;
    }

    cmdOK.setCaption(tr("OK"));
    cmdOK.move(1140, 1800, 1215, 375);
    cmdCancel.setCaption(tr("Cancel"));
    cmdCancel.move(2640, 1800, 1215, 375);
    cmdCancel.setCancel(true);

    cmdOK.click = [this] {
        cmdOK_Click();
    };
    cmdCancel.click = [this] {
        unload();
    };
}

void frmChangePassword::onLoad() {
    centreOnScreen(*this);
}

void frmChangePassword::cmdOK_Click() {
    // The password in force is read afresh at each click, so a change made while the dialog is
    // open is respected.
    if (txtOld.text() != EffectiveAdminPassword()) {
        showError(tr("The old password does not match. Please try again."));
        for (forms::TextBox* box : {&txtOld, &txtNew, &txtConfirm})
            box->setText(QString());
        txtOld.setFocus();
        return;
    }
    if (txtNew.text() != txtConfirm.text()) {
        showError(tr("The new passwords do not match. Please try again."));
        txtNew.setText(QString());
        txtConfirm.setText(QString());
        txtNew.setFocus();
        return;
    }
    // A failed save is reported but does not return, so the dialog closes either way.
    if (!SaveAdminPassword(txtNew.text()))
        showError(tr("The new password could not be saved. The old password is still in force."));
    unload();
}
