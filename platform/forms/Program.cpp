#include "platform/forms/Program.h"

#include "platform/forms/Form.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/SessionEnd.h"
#include "platform/forms/UnhandledError.h"
#include "platform/win32/ProcessEnd.h"

#include <QApplication>

namespace forms {

namespace {

bool s_loopRunning = false;

} // namespace

int runStartupForm(Form& form)
{
    // The Load may run for as long as the user takes in its dialogs and waits;
    // the session can end meanwhile, and that end unloads the form as well.
    const SessionEndWatch sessionEnd;
    // A signal before the start-up form loads: nothing was shown or changed yet.
    if (win32::processEndRequested().isSet())
        return 0;
    bool started = false;
    runGuarded([&] {
        form.show();
        started = true;
    });
    if (!started)
        return ExitCodeAfterFatalError;
    return runMessageLoop();
}

int runMessageLoop()
{
    if (loadedForms().empty())
        return 0;
    QGuiApplication::setQuitOnLastWindowClosed(false);
    const SessionEndWatch sessionEnd;
    s_loopRunning = true;
    const int code = QApplication::exec();
    s_loopRunning = false;
    return code;
}

void noteFormUnloaded()
{
    if (s_loopRunning && loadedForms().empty())
        QCoreApplication::exit(0);
}

} // namespace forms
