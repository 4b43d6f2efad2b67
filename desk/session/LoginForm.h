#pragma once

// The Choose Server dialog: server address, user name and password, and
// whether the password is kept. Connect does a whole login by itself: it ends
// a running session, connects with the trimmed fields, resets the show state
// and asks for the shows, which arrive as events after the dialog has closed.
// A failed login shows why, leaves the disconnected look and counts as a
// cancel.
//
// Opened modally (show(forms::ShowMode::Modal)); afterwards the opener reads
// ServerLoginCancelled and ServerAddress. Only a completed login clears
// ServerLoginCancelled: from the opening, any other way out (Cancel, a failed
// login, the close box) counts as a cancel. The password survives the dialog only when "Save
// Password:" was checked, whatever the outcome: the shut-down stores what
// UserPassword holds, in plain text.
//
// Lifetime: owned by the main window; loaded afresh at every opening, so no
// typed text survives a closing. Thread: the GUI thread; Connect blocks it
// until the server has answered the login.

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QCoreApplication>

#include <cstdint>

struct DeskContext;

class LoginForm final : public forms::Form {
    Q_DECLARE_TR_FUNCTIONS(LoginForm)

public:
    explicit LoginForm(DeskContext& desk);
    ~LoginForm() override;

    forms::Label lblServer{*this, QStringLiteral("lblServer")};
    forms::Label lblUser{*this, QStringLiteral("lblUser")};
    forms::Label lblPassword{*this, QStringLiteral("lblPassword")};
    forms::TextBox txtServer{*this, QStringLiteral("txtServer")};
    forms::TextBox txtUser{*this, QStringLiteral("txtUser")};
    forms::TextBox txtPassword{*this, QStringLiteral("txtPassword")};
    forms::CheckBox chckSavePass{*this, QStringLiteral("chckSavePass")};
    forms::CommandButton cmdConnect{*this, QStringLiteral("cmdConnect")};
    forms::CommandButton cmdCancel{*this, QStringLiteral("cmdCancel")};

protected:
    void design() override;
    void onLoad() override;

private:
    void cmdConnect_Click();
    void cmdCancel_Click();
    void txtPassword_KeyDown(int& KeyCode, int Shift);
    // The login's steps; a refused call raises the run-time error.
    void login();
    void loginFailed(std::int32_t errorNumber);
    // Keeps the password only when the user asked for it to be saved.
    void forgetUnsavedPassword();

    DeskContext& m_desk;
};
