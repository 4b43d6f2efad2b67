#pragma once

// The Field Labels dialog: the four caller fields' headings. OK stores each
// box as typed (a box left at its default as the default) and puts it on the
// grid's header and the legacy panel at once;
// Cancel changes nothing. Modeless: the main window keeps working while it
// is open.
//
// Lifetime: owned by the main window. Thread: the GUI thread.

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QCoreApplication>

#include <array>

struct SessionState;
class CallerGridFields;
class ScoraWindow;

class frmFieldLabel final : public forms::Form {
    Q_DECLARE_TR_FUNCTIONS(frmFieldLabel)

public:
    frmFieldLabel(ScoraWindow& main, CallerGridFields& fields, const SessionState& session);
    ~frmFieldLabel() override;

    forms::Label lblName{*this, QStringLiteral("lblName")};
    forms::TextBox txtName{*this, QStringLiteral("txtName")};
    forms::Label lblLocation{*this, QStringLiteral("lblLocation")};
    forms::TextBox txtLocation{*this, QStringLiteral("txtLocation")};
    forms::Label lblComments{*this, QStringLiteral("lblComments")};
    forms::TextBox txtComments{*this, QStringLiteral("txtComments")};
    forms::Label lblPhone{*this, QStringLiteral("lblPhone")};
    forms::TextBox txtPhone{*this, QStringLiteral("txtPhone")};
    forms::CommandButton cmdOK{*this, QStringLiteral("cmdOK")};
    forms::CommandButton cmdCancel{*this, QStringLiteral("cmdCancel")};

protected:
    void design() override;
    void onLoad() override;

private:
    // The boxes in the order of the fields.
    std::array<forms::TextBox*, 4> boxes();
    void cmdOK_Click();

    ScoraWindow& m_main;
    CallerGridFields& m_fields;
    const SessionState& m_session;
};
