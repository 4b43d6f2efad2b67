/*
 * Sends message boxes to the dialog presenter, or answers them itself while the session ends
 * unattended. Both MsgBox forms meet in the one taking a request, which fills in a missing title
 * on its own copy.
 */
#include "platform/forms/MsgBox.h"

#include "platform/forms/App.h"
#include "platform/forms/DialogPresenter.h"
#include "platform/forms/SessionEnd.h"

namespace forms {

MsgBoxResult MsgBox(const QString& prompt, MsgBoxButtons buttons, MsgBoxIcon icon,
                    const QString& title, MsgBoxModality modality)
{
    return MsgBox(MsgBoxRequest{prompt, buttons, icon, title, modality});
}

MsgBoxResult MsgBox(const MsgBoxRequest& request)
{
    if (isEndingUnattended())
        return unattendedAnswer(request.buttons);
    MsgBoxRequest shown = request;
    if (shown.title.isEmpty())
        shown.title = App::title();
    // Lives until the presenter has answered, and is also destroyed if the presenter throws.
    const OpenModalDialog open;
    return dialogPresenter().messageBox(shown);
}

MsgBoxResult closeAnswer(MsgBoxButtons buttons)
{
    switch (buttons) {
    case MsgBoxButtons::OkOnly:
        return MsgBoxResult::Ok;
    case MsgBoxButtons::OkCancel:
    case MsgBoxButtons::YesNoCancel:
    case MsgBoxButtons::RetryCancel:
        return MsgBoxResult::Cancel;
    case MsgBoxButtons::AbortRetryIgnore:
        return MsgBoxResult::Abort;
    case MsgBoxButtons::YesNo:
        return MsgBoxResult::Yes;
    }
    // Reached only by a number cast to MsgBoxButtons that matches no enumerator. Without a default
    // case, compilers can warn when a new enumerator is not handled.
    return MsgBoxResult::Ok;
}

MsgBoxResult unattendedAnswer(MsgBoxButtons buttons)
{
    // Yes would act on a question that nobody read (save, continue).
    return buttons == MsgBoxButtons::YesNo ? MsgBoxResult::No : closeAnswer(buttons);
}

} // namespace forms
