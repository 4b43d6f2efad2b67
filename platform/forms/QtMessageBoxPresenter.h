#pragma once

// The desk's presenter for win32::MessageBox (the link control's boxes): each
// box is shown as a forms message box (MsgBox.h) on the GUI thread, whichever
// thread asked, and the asking thread blocks until it is answered. No widget
// is touched from another thread: the request is handed over to the GUI
// thread, which shows it the next time it handles events.
//
// A GUI thread that does not handle events within the pick-up time (it is
// blocked, for instance inside a call into the link control that waits for the
// asking thread) would leave both waiting for ever; the request is then
// withdrawn, its text goes to stderr and the box answers with its default
// button, as the stderr presenter does.
//
// A box shown without waiting is always handed over as an event, also from
// the GUI thread, so that its caller goes on first; it shows the next time
// the GUI thread handles events, and what runs meanwhile goes on running
// while it is open.
//
// Thread: present() from any thread; the presenter must be made and installed
// on the GUI thread after the QApplication exists.

#include "platform/forms/MsgBox.h"
#include "platform/win32/MessageBox.h"

#include <chrono>

namespace forms {

class QtMessageBoxPresenter final : public win32::MessageBoxPresenter {
public:
    explicit QtMessageBoxPresenter(std::chrono::milliseconds pickUpTime = std::chrono::seconds(5));

    int present(const win32::MessageBoxRequest& request) override;
    void presentWithoutWaiting(const win32::MessageBoxRequest& request,
                               AnswerHandler answered) override;

private:
    std::chrono::milliseconds m_pickUpTime;
};

// win32 request -> forms request ("Error" as caption when none is given).
MsgBoxRequest toMsgBoxRequest(const win32::MessageBoxRequest& request);

// The answer of a box nobody answered: its default button (MB_DEFBUTTONn).
int unansweredResult(UINT type);

// Installs a QtMessageBoxPresenter with win32::setMessageBoxPresenter.
void installQtMessageBoxPresenter();

} // namespace forms
