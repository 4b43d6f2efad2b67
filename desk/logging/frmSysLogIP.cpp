/*
 * Builds the receiver dialog and passes its answer on through the shared log settings. Loading
 * fills the box from SysLogDestIP; Connect writes the box back there, then checks the menu item
 * and starts the output. Both buttons end in unload().
 */
#include "desk/logging/frmSysLogIP.h"

#include "desk/logging/ApplicationLogSettings.h"
#include "desk/logging/VbConversions.h"

#include "platform/forms/Menu.h"

frmSysLogIP::frmSysLogIP(ApplicationLogSettings& settings)
    : forms::Form(QStringLiteral("frmSysLogIP"))
    , m_settings(settings) {}

frmSysLogIP::~frmSysLogIP() = default;

void frmSysLogIP::design() {
    setCaption(QStringLiteral("Form1"));
    // The dialog's design gives its client area: the buttons end 165 twips
    // above its bottom, less than any title bar would leave of an outer size.
    setClientSize(3885, 2340);

    Label1.setCaption(
        tr("Enter the IP Address or DNS Name for the Computer to Receive UDP SysLog Messages"));
    Label1.setAlignment(forms::Alignment::Center);
    Label1.setFont(forms::StdFont{QStringLiteral("Arial"), 8.25f, true});
    Label1.move(120, 120, 3615, 735);

    txtIPAddress.setAlignment(forms::Alignment::Center);
    txtIPAddress.setText(QStringLiteral("127.0.0.1"));
    txtIPAddress.move(120, 1080, 3615, 315);

    butConnect.setCaption(tr("Connect"));
    butConnect.move(480, 1680, 1215, 495);
    butCancel.setCaption(tr("Cancel"));
    butCancel.move(2160, 1680, 1215, 495);
    butCancel.setCancel(true);

    butConnect.click = [this] {
        butConnect_Click();
    };
    butCancel.click = [this] {
        butCancel_Click();
    };
}

void frmSysLogIP::onLoad() {
    txtIPAddress.setText(trimBlanks(m_settings.SysLogDestIP));
}

void frmSysLogIP::butConnect_Click() {
    try {
        const QString text = txtIPAddress.text();
        // Stored before the start below, because StartUDPSysLog() is passed no address.
        m_settings.SysLogDestIP = text.isEmpty() ? QStringLiteral("127.0.0.1") : trimBlanks(text);
        m_settings.mnuLogToUDPSysLog().setChecked(true);
        m_settings.StartUDPSysLog();
        // Reached only if nothing above threw: after an exception the dialog stays open, and a
        // receiver already stored is kept.
        unload();
    } catch (const std::exception&) {
    }
}

void frmSysLogIP::butCancel_Click() {
    unload();
}
