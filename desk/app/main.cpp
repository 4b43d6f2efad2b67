// The desk. The four programs Scora_EN, Scora_SP, Scora_GR and Scora_FR are
// this one source; each links the texts of its own interface language.

#include "desk/app/InterfaceLanguage.h"
#include "desk/app/ProgramVersion.h"
#include "desk/app/frmScora.h"

#include "platform/com/Apartment.h"
#include "platform/forms/App.h"
#include "platform/forms/ComApartmentHook.h"
#include "platform/forms/DisplayStart.h"
#include "platform/forms/Program.h"
#include "platform/forms/QtMessageBoxPresenter.h"
#include "platform/forms/SessionEnd.h"

namespace {

// The end of the user's session may come while the program's libraries still
// load and initialize: it is noted from the first moment the program runs.
[[gnu::used, gnu::section(".preinit_array")]] void (*const noteEndSignalsEarly)() =
    &forms::noteEndSignalsFromTheStart;

} // namespace

int main(int argc, char** argv) {
    // First of all: the end of the user's session may come at any moment of
    // the start, and ends the desk in order then as well.
    const forms::SessionEndWatch sessionEnd;
    const auto application = forms::startApplicationOrExit(argc, argv);
    installInterfaceLanguage();
    forms::App::setTitle(QStringLiteral("Callwright 3.5"));
    forms::App::setVersion(ProgramMajorVersion, ProgramMinorVersion, ProgramRevision);
    forms::installQtMessageBoxPresenter();
    // The link control lives in the GUI thread's apartment; its events come in
    // whenever the thread handles messages.
    CoInitialize();
    forms::installApartmentHook();

    frmScora mainWindow;
    return forms::runStartupForm(mainWindow);
}
