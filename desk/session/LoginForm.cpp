#include "desk/session/LoginForm.h"

#include "desk/lineboard/BoardWithoutCalls.h"
#include "desk/logging/VbConversions.h"
#include "desk/session/CentreOnScreen.h"
#include "desk/session/ConnectionStates.h"
#include "desk/session/DeskContext.h"
#include "desk/session/Heartbeat.h"
#include "desk/session/MenuList.h"
#include "desk/session/ScoraLink.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/com/HResult.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RuntimeError.h"

namespace {

constexpr int KeyReturn = 13;
constexpr int Checked = 1;

// The error number of a failure that is not the run-time's own.
constexpr std::int32_t OtherFailure = 0;

} // namespace

LoginForm::LoginForm(DeskContext& desk)
    : forms::Form(QStringLiteral("LoginForm"))
    , m_desk(desk) {}

LoginForm::~LoginForm() = default;

void LoginForm::design() {
    setCaption(QStringLiteral("Callwright 3.5"));
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setWidth(5100);
    setHeight(3300);

    const struct {
        forms::Label& label;
        forms::TextBox& box;
        QString caption;
        double top;
    } fields[] = {
        {lblServer, txtServer, tr("Server:"), 240},
        {lblUser, txtUser, tr("User Name:"), 720},
        {lblPassword, txtPassword, tr("Password:"), 1200},
    };
    for (const auto& field : fields) {
        field.label.setCaption(field.caption);
        field.label.move(240, field.top + 45, 1620, 255);
        field.box.move(1920, field.top, 2880, 315);
    }
    txtPassword.setPasswordChar(QStringLiteral("*"));

    chckSavePass.setCaption(tr("Save Password:"));
    chckSavePass.setAlignment(forms::Alignment::RightJustify);
    chckSavePass.move(1560, 1680, 3240, 315);

    cmdConnect.setCaption(tr("Connect"));
    cmdConnect.move(1155, 2220, 1215, 375);
    cmdCancel.setCaption(tr("Cancel"));
    cmdCancel.move(2610, 2220, 1215, 375);
    cmdCancel.setCancel(true);

    cmdConnect.click = [this] {
        cmdConnect_Click();
    };
    cmdCancel.click = [this] {
        cmdCancel_Click();
    };
    txtPassword.keyDown = [this](int& KeyCode, int Shift) {
        txtPassword_KeyDown(KeyCode, Shift);
    };
}

void LoginForm::onLoad() {
    SessionState& session = m_desk.state.session;
    session.ServerLoginCancelled = true;
    txtServer.setText(session.ServerAddress);
    txtUser.setText(session.UserName);
    if (!session.UserPassword.isEmpty()) {
        txtPassword.setText(session.UserPassword);
        chckSavePass.setValue(Checked);
    }
    // The screener types what is missing first: at start that is the
    // password, and Enter in it connects.
    forms::TextBox* first = &txtPassword;
    for (forms::TextBox* box : {&txtServer, &txtUser, &txtPassword}) {
        if (box->text().isEmpty()) {
            first = box;
            break;
        }
    }
    setFocusWhenShown(first);
    centreOnScreen(*this);
}

void LoginForm::cmdConnect_Click() {
    try {
        login();
    } catch (const forms::RuntimeError& error) {
        loginFailed(error.number());
        return;
    } catch (const std::exception&) {
        loginFailed(OtherFailure);
        return;
    }
    m_desk.state.session.ServerLoginCancelled = false;
    unload();
}

void LoginForm::cmdCancel_Click() {
    m_desk.state.session.ServerLoginCancelled = true;
    unload();
}

void LoginForm::txtPassword_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode == KeyReturn)
        cmdConnect_Click();
}

void LoginForm::login() {
    SessionState& session = m_desk.state.session;
    ScoraWindow& w = m_desk.window;
    // The session that was ends here, and with it its heartbeat and its calls:
    // nothing of it may act on the login that follows.
    StopHeartbeat(m_desk);
    if (session.ServerSessionUp) {
        m_desk.link.Disconnect(QStringLiteral("Disconnect"));
        ResetToDisconnected(m_desk);
    }
    ShowBoardWithoutCalls(m_desk.window, m_desk.state);
    session.ServerAddress = trimBlanks(txtServer.text());
    session.UserName = trimBlanks(txtUser.text());
    session.UserPassword = trimBlanks(txtPassword.text());
    m_desk.link.Connect(QStringLiteral("Connect - Host=") + session.ServerAddress +
                            QStringLiteral(",User=") + session.UserName +
                            QStringLiteral(",Password=****"),
                        session.ServerAddress, session.UserName, session.UserPassword);
    forgetUnsavedPassword();

    session.ShowJoined = false;
    session.ShowMenuIndex = 0;
    // 0, not the -1 of "no station": nothing is attached until a show is joined.
    session.SelectedDirector = 0;
    w.setCaption(MainCaptionPrefix() + ScoraWindow::tr("Not Attached To A Show"));
    emptyMenuList(w.mnuShowNames);
    w.mnuShowNames[0].setEnabled(false);
    session.ShowCount = 0;
    session.ShowMenuCount = 0;
    // The shows arrive as events once the dialog has closed; nobody waits here.
    m_desk.link.EnumerateShows(QStringLiteral("EnumerateShows"));
    w.UserText.setText(session.UserName);
}

void LoginForm::loginFailed(std::int32_t errorNumber) {
    forms::MsgBox(errorNumber == E_FAIL ? tr("A connection to the server could not be established!")
                                        : tr("Error connecting to the server"),
                  forms::MsgBoxButtons::OkOnly, forms::MsgBoxIcon::Critical);
    ShowNotConnectedCaption(m_desk.window);
    ResetToDisconnected(m_desk);
    // The typed password must not outlive a failed login either, or the
    // shut-down would store a password that the user did not ask to keep.
    forgetUnsavedPassword();
    // The fields taken over keep their new values; an opener treats the
    // failure as a cancel.
    m_desk.state.session.ServerLoginCancelled = true;
    unload();
}

void LoginForm::forgetUnsavedPassword() {
    if (chckSavePass.value() != Checked)
        m_desk.state.session.UserPassword.clear();
}
