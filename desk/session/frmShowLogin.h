#pragma once

// The show-password prompt: asks for the password of the ShowList entry at
// PendingShowIndex, naming its show and host.
//
// Opened modally (show(forms::ShowMode::Modal)) after the opener has cleared
// ShowLoginCancelled and set PendingShowIndex. OK (or Enter in the password
// box) sets ShowPassword to the text exactly as typed, empty included. Any
// other way out (Cancel, the close box) is a cancel: ShowLoginCancelled is
// set from the opening until OK, and ShowPassword is left as it was.
//
// Lifetime: owned by the main window; loaded afresh at every opening, so the
// box starts empty. Thread: the GUI thread.

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QCoreApplication>

struct SessionState;

class frmShowLogin final : public forms::Form {
    Q_DECLARE_TR_FUNCTIONS(frmShowLogin)

public:
    explicit frmShowLogin(SessionState& session);
    ~frmShowLogin() override;

    forms::Label lblMess{*this, QStringLiteral("lblMess")};
    forms::Label lblPassword{*this, QStringLiteral("lblPassword")};
    forms::TextBox txtPassword{*this, QStringLiteral("txtPassword")};
    forms::CommandButton cmdOK{*this, QStringLiteral("cmdOK")};
    forms::CommandButton cmdCancel{*this, QStringLiteral("cmdCancel")};

protected:
    void design() override;
    void onLoad() override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    void txtPassword_KeyPress(int& KeyAscii);

    SessionState& m_session;
};
