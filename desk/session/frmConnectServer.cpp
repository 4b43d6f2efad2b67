/*
 * Shows a captioned notice naming the server address and keeps it up until code unloads it. The
 * form only reads the session, and does so while loading, so ServerAddress must be set before
 * showNow.
 */
#include "desk/session/frmConnectServer.h"

#include "desk/session/CentreOnScreen.h"
#include "desk/state/SessionState.h"

frmConnectServer::frmConnectServer(const SessionState& session)
    : forms::Form(QStringLiteral("frmConnectServer"))
    , m_session(session) {}

frmConnectServer::~frmConnectServer() = default;

void frmConnectServer::showNow() {
    show();
    refresh();
}

void frmConnectServer::design() {
    setCaption(QStringLiteral("Callwright 3.5"));
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    setWidth(4800);
    setHeight(1620);

    Label1.setAlignment(forms::Alignment::Center);
    Label1.move(240, 240, 4200, 615);
}

void frmConnectServer::onLoad() {
    // The text keeps its long-standing spelling; the translations do not.
    Label1.setCaption(tr("Connectiong to Server %1 ...").arg(m_session.ServerAddress));
    centreOnScreen(*this);
}

// Only a close from the control menu is refused; the opener's own unload arrives with another mode
// and goes through.
void frmConnectServer::onQueryUnload(int& cancel, forms::UnloadMode mode) {
    if (mode == forms::UnloadMode::FormControlMenu)
        cancel = 1;
}
