#pragma once

// The administrator's login in front of the User Permissions dialog: the
// password typed here must be the one in force (EffectiveAdminPassword),
// exactly and with its case. A match opens the permissions dialog and closes
// this one; a mismatch says so, empties the box and stays open. Enter in the
// box does what OK does. Modeless.
//
// Lifetime: owned by the main window, after the permissions dialog it opens.
// Thread: the GUI thread.

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QCoreApplication>

class frmUserRights;

class frmRightsLogin final : public forms::Form {
    Q_DECLARE_TR_FUNCTIONS(frmRightsLogin)

public:
    explicit frmRightsLogin(frmUserRights& userRights);
    ~frmRightsLogin() override;

    forms::Label lblMessage{*this, QStringLiteral("lblMessage")};
    forms::Label lblPassword{*this, QStringLiteral("lblPassword")};
    forms::TextBox txtPass{*this, QStringLiteral("txtPass")};
    forms::CommandButton cmdOK{*this, QStringLiteral("cmdOK")};
    forms::CommandButton cmdCancel{*this, QStringLiteral("cmdCancel")};

protected:
    void design() override;
    void onLoad() override;

private:
    void cmdOK_Click();
    void txtPass_KeyPress(int& KeyAscii);

    frmUserRights& m_userRights;
};
