#pragma once

// The Change Show dialog: the shows of the joined show's host, and Start
// Show to change to the one selected. Modeless: the main window keeps
// working while it is open.
//
// Lifetime: owned by the main window. Thread: the GUI thread.

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

#include <QCoreApplication>

struct DeskContext;

class frmStartShow final : public forms::Form {
    Q_DECLARE_TR_FUNCTIONS(frmStartShow)

public:
    explicit frmStartShow(DeskContext& desk);
    ~frmStartShow() override;

    forms::Label lblShows{*this, QStringLiteral("lblShows")};
    forms::ListBox lstShows{*this, QStringLiteral("lstShows")};
    forms::CommandButton cmdStartShow{*this, QStringLiteral("cmdStartShow")};
    forms::CommandButton cmdCancel{*this, QStringLiteral("cmdCancel")};

protected:
    void design() override;
    void onLoad() override;

private:
    void cmdStartShow_Click();

    DeskContext& m_desk;
};
