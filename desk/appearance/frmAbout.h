#pragma once

// The About box: the program's icon, title, version and what it is for, and
// a button that starts the machine's System Information tool. It reads
// nothing of the desk and changes nothing. Shown modal, without an owner.
//
// The tool is found through the machine's registry: the full command in
// "PATH" under "SOFTWARE\Microsoft\Shared Tools\MSINFO", else "MSINFO32.EXE"
// in the folder named by "MSINFO" under "SOFTWARE\Microsoft\Shared Tools
// Location". Whatever goes wrong on the way ends in one message, and the box
// stays open.
//
// Lifetime: owned by the main window. Thread: the GUI thread.

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/PictureBox.h"
#include "platform/registry/Registry.h"

#include <QCoreApplication>

class frmAbout final : public forms::Form {
    Q_DECLARE_TR_FUNCTIONS(frmAbout)

public:
    frmAbout();
    ~frmAbout() override;

    forms::PictureBox picIcon{*this, QStringLiteral("picIcon")};
    forms::Label lblTitle{*this, QStringLiteral("lblTitle")};
    forms::Label lblVersion{*this, QStringLiteral("lblVersion")};
    forms::Label lblDescription{*this, QStringLiteral("lblDescription")};
    forms::Label lblPurpose{*this, QStringLiteral("lblPurpose")};
    forms::Line Line1{*this, QStringLiteral("Line1")};
    forms::Line Line2{*this, QStringLiteral("Line2")};
    forms::Label lblDisclaimer{*this, QStringLiteral("lblDisclaimer")};
    forms::CommandButton cmdOK{*this, QStringLiteral("cmdOK")};
    forms::CommandButton cmdSysInfo{*this, QStringLiteral("cmdSysInfo")};

    // Starts the System Information tool, or says that there is none.
    void StartSysInfo();
    // The value of the key under the root: true with its text when it could be
    // read (a number as "&h" and hexadecimal digits), false with the empty text.
    bool GetKeyValue(HKEY KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                     QString& KeyVal);

protected:
    void design() override;
    void onLoad() override;
};
