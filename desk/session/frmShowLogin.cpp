/*
 * Asks for a show's password and hands the answer back through the shared session state. The form
 * returns nothing itself: the opener reads ShowLoginCancelled once the form has closed, and
 * ShowPassword only counts when that flag is false.
 */
#include "desk/session/frmShowLogin.h"

#include "desk/session/CentreOnScreen.h"
#include "desk/state/SessionState.h"

namespace {

constexpr int KeyReturn = 13;

// The entry the prompt names; an index outside the list (a broken opener)
// names nothing rather than reading past it.
ShowEntry pendingShow(const SessionState& session) {
    // Valid indices run from 0 to ShowListSize - 1. For -1 or ShowListSize an empty entry comes
    // back, and the prompt then shows blank names.
    const std::int32_t index = session.PendingShowIndex;
    if (index < 0 || index >= ShowListSize)
        return {};
    return session.ShowList[static_cast<std::size_t>(index)];
}

} // namespace

frmShowLogin::frmShowLogin(SessionState& session)
    : forms::Form(QStringLiteral("frmShowLogin"))
    , m_session(session) {}

frmShowLogin::~frmShowLogin() = default;

void frmShowLogin::design() {
    setCaption(QStringLiteral("Callwright 3.5"));
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setWidth(5100);
    setHeight(2820);

    lblMess.setAlignment(forms::Alignment::Center);
    lblMess.move(240, 240, 4500, 615);

    lblPassword.setCaption(tr("Password:"));
    lblPassword.move(240, 1125, 1380, 255);
    txtPassword.setPasswordChar(QStringLiteral("*"));
    txtPassword.move(1680, 1080, 3060, 315);

    cmdOK.setCaption(tr("OK"));
    cmdOK.move(1155, 1680, 1215, 375);
    cmdCancel.setCaption(tr("Cancel"));
    cmdCancel.move(2610, 1680, 1215, 375);
    cmdCancel.setCancel(true);

    cmdOK.click = [this] {
        cmdOK_Click();
    };
    cmdCancel.click = [this] {
        cmdCancel_Click();
    };
    txtPassword.keyPress = [this](int& KeyAscii) {
        txtPassword_KeyPress(KeyAscii);
    };
}

void frmShowLogin::onLoad() {
    // Starting as cancelled means that a close which runs neither button handler still counts as a
    // cancel.
    m_session.ShowLoginCancelled = true;
    const ShowEntry show = pendingShow(m_session);
    // Both names go into one arg call, which replaces the markers in a single pass, so a show name
    // that itself contains %2 is left as it is.
    lblMess.setCaption(
        tr("Please enter the password for show %1 on host %2.").arg(show.ShowName, show.HostName));
    centreOnScreen(*this);
}

void frmShowLogin::cmdOK_Click() {
    // Password and flag are both set before the unload, so they are complete when the form closes.
    m_session.ShowPassword = txtPassword.text();
    m_session.ShowLoginCancelled = false;
    unload();
}

void frmShowLogin::cmdCancel_Click() {
    m_session.ShowLoginCancelled = true;
    unload();
}

void frmShowLogin::txtPassword_KeyPress(int& KeyAscii) {
    if (KeyAscii == KeyReturn)
        cmdOK_Click();
}
