/*
 * Shows a notice whose Cancel button only raises a flag in the shared session state; closing the
 * window is left to code that unloads it.
 */
#include "desk/session/frmWaitForShow.h"

#include "desk/session/CentreOnScreen.h"
#include "desk/state/SessionState.h"

frmWaitForShow::frmWaitForShow(SessionState& session)
    : forms::Form(QStringLiteral("frmWaitForShow"))
    , m_session(session) {}

frmWaitForShow::~frmWaitForShow() = default;

void frmWaitForShow::showWaitingFor(const QString& show, const QString& host) {
    this->show();
    // One arg() call fills in both names, so a show called "A%2" keeps its "%2" instead of having
    // the host put there.
    lblCap.setCaption(tr("Waiting for show %1 on host %2...").arg(show, host));
}

void frmWaitForShow::design() {
    setCaption(QStringLiteral("Callwright 3.5"));
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setWidth(5100);
    setHeight(2100);

    lblCap.setAlignment(forms::Alignment::Center);
    lblCap.move(240, 240, 4500, 615);

    cmdCancel.setCaption(tr("Cancel"));
    cmdCancel.move(1883, 1020, 1215, 375);
    cmdCancel.setCancel(true);
    cmdCancel.click = [this] {
        cmdCancel_Click();
    };
}

void frmWaitForShow::onLoad() {
    centreOnScreen(*this);
}

void frmWaitForShow::cmdCancel_Click() {
    m_session.WaitForShowCancelled = true;
}

void frmWaitForShow::onQueryUnload(int& cancel, forms::UnloadMode mode) {
    // Only the user's close is refused; an unload from code comes with another mode and goes
    // through.
    if (mode == forms::UnloadMode::FormControlMenu)
        cancel = 1;
}
