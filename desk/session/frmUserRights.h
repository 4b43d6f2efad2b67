#pragma once

// The User Permissions dialog: one check box per lock, grouped as the menus
// and buttons they lock, each showing its stored value. OK stores every box
// under the settings root and applies the locks at once; Cancel stores and
// applies nothing. "Change Password" opens the password dialog beside it.
// Modeless, reached only through the administrator's login.
//
// Lifetime: owned by the main window, after the password dialog it opens.
// Thread: the GUI thread.

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"

#include <QCoreApplication>

struct DeskContext;
class frmChangePassword;

class frmUserRights final : public forms::Form {
    Q_DECLARE_TR_FUNCTIONS(frmUserRights)

public:
    frmUserRights(DeskContext& desk, frmChangePassword& changePassword);
    ~frmUserRights() override;

    forms::Frame fraServer{*this, QStringLiteral("fraServer")};
    forms::Frame fraConnection{*this, QStringLiteral("fraConnection")};
    forms::Frame fraOptions{*this, QStringLiteral("fraOptions")};
    forms::Frame fraButtons{*this, QStringLiteral("fraButtons")};
    // One per named lock, by its index in the permission table.
    forms::ControlArray<forms::CheckBox> chckPer{*this, QStringLiteral("chckPer"), 20};
    forms::CommandButton cmdChangePassword{*this, QStringLiteral("cmdChangePassword")};
    forms::CommandButton cmdOK{*this, QStringLiteral("cmdOK")};
    forms::CommandButton cmdCancel{*this, QStringLiteral("cmdCancel")};

protected:
    void design() override;
    void onLoad() override;

private:
    void cmdOK_Click();

    DeskContext& m_desk;
    frmChangePassword& m_changePassword;
};
