#pragma once

// The Visible Lines dialog: one choice per line of the show, "Visible" or
// "Hidden". OK applies them when at least one of the show's lines stays
// visible. Modeless: the main window keeps working while it is open.
//
// Lifetime: owned by the main window. Thread: the GUI thread.

#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

#include <QCoreApplication>

#include <functional>

struct LayoutState;
struct SessionState;

class frmLineVisible final : public forms::Form {
    Q_DECLARE_TR_FUNCTIONS(frmLineVisible)

public:
    // setVisibleLines applies the flags to the main window.
    frmLineVisible(LayoutState& layout, const SessionState& session,
                   std::function<void()> setVisibleLines);
    ~frmLineVisible() override;

    forms::ControlArray<forms::Label> Label1{*this, QStringLiteral("Label1"), 24};
    forms::ControlArray<forms::ComboBox> cmbVisible{*this, QStringLiteral("cmbVisible"), 24};
    forms::CommandButton btnOK{*this, QStringLiteral("btnOK")};
    forms::CommandButton btnCancel{*this, QStringLiteral("btnCancel")};

protected:
    void design() override;
    void onLoad() override;

private:
    void btnOK_Click();

    LayoutState& m_layout;
    const SessionState& m_session;
    std::function<void()> m_setVisibleLines;
};
