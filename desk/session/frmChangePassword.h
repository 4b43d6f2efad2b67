#pragma once

// Changes the administrator's password: the old one as in force, the new one
// twice. A wrong old password or two new ones that differ are said so and
// the boxes concerned emptied; otherwise the new password is stored in the
// machine's hive and the dialog closes. A password the hive does not take is
// reported as not saved, since the old one then stays in force. There is no
// rule on length or content: an empty password brings the built-in one back.
// Modeless.
//
// Lifetime: owned by the main window. Thread: the GUI thread.

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QCoreApplication>

class frmChangePassword final : public forms::Form {
    Q_DECLARE_TR_FUNCTIONS(frmChangePassword)

public:
    frmChangePassword();
    ~frmChangePassword() override;

    forms::Label lblOld{*this, QStringLiteral("lblOld")};
    forms::Label lblNew{*this, QStringLiteral("lblNew")};
    forms::Label lblConfirm{*this, QStringLiteral("lblConfirm")};
    forms::TextBox txtOld{*this, QStringLiteral("txtOld")};
    forms::TextBox txtNew{*this, QStringLiteral("txtNew")};
    forms::TextBox txtConfirm{*this, QStringLiteral("txtConfirm")};
    forms::CommandButton cmdOK{*this, QStringLiteral("cmdOK")};
    forms::CommandButton cmdCancel{*this, QStringLiteral("cmdCancel")};

protected:
    void design() override;
    void onLoad() override;

private:
    void cmdOK_Click();
};
