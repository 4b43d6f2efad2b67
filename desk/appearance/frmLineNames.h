#pragma once

// The Line Names dialog: one box per line and hybrid column for the joined
// show's line names. Save stores every box shown, as typed, and puts the
// names on the labels when the labels show names; Exit stores nothing.
// Modeless: the main window keeps working while it is open.
//
// Lifetime: owned by the main window. Thread: the GUI thread.

#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QCoreApplication>

struct LayoutState;
struct SessionState;
class ScoraWindow;

class frmLineNames final : public forms::Form {
    Q_DECLARE_TR_FUNCTIONS(frmLineNames)

public:
    frmLineNames(ScoraWindow& main, const LayoutState& layout, const SessionState& session);
    ~frmLineNames() override;

    forms::Label Label2{*this, QStringLiteral("Label2")};
    forms::Label Label3{*this, QStringLiteral("Label3")};
    forms::Label Label4{*this, QStringLiteral("Label4")};
    forms::Label Label5{*this, QStringLiteral("Label5")};
    forms::ControlArray<forms::Label> Label1{*this, QStringLiteral("Label1"), 24};
    forms::ControlArray<forms::TextBox> txtHyb1{*this, QStringLiteral("txtHyb1"), 24};
    forms::ControlArray<forms::TextBox> txtHyb2{*this, QStringLiteral("txtHyb2"), 24};
    // Four hybrids are for twelve-line shows only.
    forms::ControlArray<forms::TextBox> txtHyb3{*this, QStringLiteral("txtHyb3"), 12};
    forms::ControlArray<forms::TextBox> txtHyb4{*this, QStringLiteral("txtHyb4"), 12};
    forms::CommandButton cmdSave{*this, QStringLiteral("cmdSave")};
    forms::CommandButton cmdExit{*this, QStringLiteral("cmdExit")};

protected:
    void design() override;
    void onLoad() override;

private:
    forms::ControlArray<forms::TextBox>& boxesOf(int column);
    // The boxes of a column that stand for lines of the show.
    int boxesShown(int column) const;
    void fillColumn(int column);
    void fitToLines();
    void keepRowsInView();
    void placeRows(double spacing);
    void cmdSave_Click();

    ScoraWindow& m_main;
    const LayoutState& m_layout;
    const SessionState& m_session;
};
