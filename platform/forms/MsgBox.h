#pragma once

// Message boxes: modal, with OK, OK/Cancel, Yes/No or Yes/No/Cancel, an
// optional icon and the application title when no title is given. Timers and
// link-control events keep running while a box is open. Boxes go through the
// dialog presenter (DialogPresenter.h), which a test answers.
//
// Thread: the GUI thread (other threads use win32::MessageBox, which the
// desk's presenter hands over to the GUI thread, see QtMessageBoxPresenter.h).

#include <QString>

namespace forms {

// With the run-time's numbers.
enum class MsgBoxButtons {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5
};
enum class MsgBoxIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class MsgBoxModality { Application = 0, System = 4096 };
enum class MsgBoxResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MsgBoxRequest {
    QString prompt;
    MsgBoxButtons buttons = MsgBoxButtons::OkOnly;
    MsgBoxIcon icon = MsgBoxIcon::None;
    QString title; // App::title() when given empty
    MsgBoxModality modality = MsgBoxModality::Application;
};

MsgBoxResult MsgBox(const QString& prompt, MsgBoxButtons buttons = MsgBoxButtons::OkOnly,
                    MsgBoxIcon icon = MsgBoxIcon::None, const QString& title = {},
                    MsgBoxModality modality = MsgBoxModality::Application);

MsgBoxResult MsgBox(const MsgBoxRequest& request);

// The answer of a box that is closed without a choice (Escape, the close
// box): Cancel where there is one, OK for an OK box, else the first button.
MsgBoxResult closeAnswer(MsgBoxButtons buttons);

// The answer of a box that nobody is there to answer (the end of the user's
// session, SessionEnd.h): the one that changes nothing, No to a question,
// otherwise the answer of a box closed without a choice.
MsgBoxResult unattendedAnswer(MsgBoxButtons buttons);

} // namespace forms
