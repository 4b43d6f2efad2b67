#pragma once

// The notice that the desk waits for a show to be offered, with a Cancel that
// only raises WaitForShowCancelled: the window stays until its opener, whose
// wait sees the flag, unloads it.
//
// Opened modeless by the waiting procedure, which sets lblCap (showWaitingFor
// does both) and unloads the window on every way out of its wait; unloading
// a window that is not loaded does nothing.
//
// Lifetime: owned by the main window; loaded afresh at every opening. Thread:
// the GUI thread.

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

#include <QCoreApplication>

struct SessionState;

class frmWaitForShow final : public forms::Form {
    Q_DECLARE_TR_FUNCTIONS(frmWaitForShow)

public:
    explicit frmWaitForShow(SessionState& session);
    ~frmWaitForShow() override;

    // Shows the window modeless with lblCap "Waiting for show <show> on host <host>...".
    void showWaitingFor(const QString& show, const QString& host);

    forms::Label lblCap{*this, QStringLiteral("lblCap")};
    forms::CommandButton cmdCancel{*this, QStringLiteral("cmdCancel")};

protected:
    void design() override;
    void onLoad() override;
    // The form has no control box: a close box that the window manager draws
    // all the same does not close it.
    void onQueryUnload(int& cancel, forms::UnloadMode mode) override;

private:
    void cmdCancel_Click();

    SessionState& m_session;
};
