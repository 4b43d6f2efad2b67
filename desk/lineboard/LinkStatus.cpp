#include "desk/lineboard/LinkStatus.h"

#include "desk/window/DesignPicture.h"
#include "desk/window/ScoraWindow.h"

void ShowLinkUp(ScoraWindow& window, const QString& serverAddress) {
    window.StatusIcon.setPicture(designPicture(QStringLiteral("NetOn.bmp")));
    window.StatusIcon.setToolTipText(ScoraWindow::tr("Connected to Server:  ") + serverAddress);
}
