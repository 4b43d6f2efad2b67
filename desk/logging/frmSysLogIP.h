#pragma once

// The dialog that asks for the syslog receiver: an IP address or DNS name.
// Shown modeless: the main window keeps working while it is open. Connect
// takes the receiver (127.0.0.1 for an empty box), checks the menu item and
// switches the syslog output on; Cancel changes nothing.
//
// Lifetime: owned by ApplicationLogSettings. Thread: the GUI thread.

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QCoreApplication>

class ApplicationLogSettings;

class frmSysLogIP final : public forms::Form {
    Q_DECLARE_TR_FUNCTIONS(frmSysLogIP)

public:
    explicit frmSysLogIP(ApplicationLogSettings& settings);
    ~frmSysLogIP() override;

    forms::Label Label1{*this, QStringLiteral("Label1")};
    forms::TextBox txtIPAddress{*this, QStringLiteral("txtIPAddress")};
    forms::CommandButton butConnect{*this, QStringLiteral("butConnect")};
    forms::CommandButton butCancel{*this, QStringLiteral("butCancel")};

protected:
    void design() override;
    void onLoad() override;

private:
    void butConnect_Click();
    void butCancel_Click();

    ApplicationLogSettings& m_settings;
};
