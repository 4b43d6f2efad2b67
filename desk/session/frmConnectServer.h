#pragma once

// The notice "Connectiong to Server ... ": what the screen shows while the
// desk's thread is blocked in the link control's Connect. No input.
//
// The opener shows it with showNow() right before the blocking call, which
// handles no window messages, and unloads it when the call has returned or
// failed.
//
// Lifetime: owned by the main window; loaded afresh at every opening, its
// text taken from ServerAddress then. Thread: the GUI thread.

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

#include <QCoreApplication>

struct SessionState;

class frmConnectServer final : public forms::Form {
    Q_DECLARE_TR_FUNCTIONS(frmConnectServer)

public:
    explicit frmConnectServer(const SessionState& session);
    ~frmConnectServer() override;

    // Shows the notice modeless and paints it before returning, so that it is
    // on screen while the caller blocks.
    void showNow();

    forms::Label Label1{*this, QStringLiteral("Label1")};

protected:
    void design() override;
    void onLoad() override;
    // The form has no control box: a close box that the window manager draws
    // all the same does not close it.
    void onQueryUnload(int& cancel, forms::UnloadMode mode) override;

private:
    const SessionState& m_session;
};
