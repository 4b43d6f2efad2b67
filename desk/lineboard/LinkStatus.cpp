/*
 * Sets the picture and the tool tip of StatusIcon together, so that they agree on the link's
 * state; ReportLinkDown adds a message box.
 */
#include "desk/lineboard/LinkStatus.h"

#include "desk/window/DesignPicture.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/MsgBox.h"

void ShowLinkUp(ScoraWindow& window, const QString& serverAddress) {
    showDesignPicture(window.StatusIcon, QStringLiteral("NetOn.bmp"));
    window.StatusIcon.setToolTipText(ScoraWindow::tr("Connected to Server:  ") + serverAddress);
}

void ShowLinkDown(ScoraWindow& window) {
    showDesignPicture(window.StatusIcon, QStringLiteral("NetOff.bmp"));
    window.StatusIcon.setToolTipText(ScoraWindow::tr("Not Connected To a Server!"));
}

void ReportLinkDown(ScoraWindow& window) {
    // Done before the box opens, so the window already shows the lost link behind it.
    ShowLinkDown(window);
    forms::MsgBox(ScoraWindow::tr("Link to server is down!"), forms::MsgBoxButtons::OkOnly,
                  forms::MsgBoxIcon::Critical);
}
