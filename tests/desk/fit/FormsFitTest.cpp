// Every form and dialog of the desk, other than the main window, fits its
// screen in this build's texts: linked once per build with that build's
// language library. Each case leaves its picture under the build folder
// (layout-shots/<build>/).

#include "tests/desk/fixture/DeskBuildName.h"
#include "tests/desk/fixture/DeskTest.h"
#include "tests/desk/fixture/LayoutCheck.h"

#include "desk/app/InterfaceLanguage.h"
#include "desk/callerdata/CallerLogDatabase.h"

#include "platform/forms/Screen.h"

#include <functional>

namespace desk_testing {
namespace {

// The form is a function, not a reference, so that it is fetched when its case's turn comes and
// can set the desk's state first.
struct FormCase {
    const char* name;
    std::function<forms::Form&(frmScora&)> form;
    // Pairs of controls, by name, that overlap by design; the layout check is told of them so that
    // it does not report them.
    std::vector<DesignedOverlap> designed;
};

// Names the build in the layout check and in the picture's path, so that builds do not overwrite
// each other's pictures.
const QString build = QString::fromLatin1(DeskBuildName);

class FormsFitTest : public DeskTest {
protected:
    // The language goes in before the desk is loaded, so that its windows take this build's texts,
    // and the log exists before its path is handed to the desk.
    void SetUp() override {
        DeskTest::SetUp();
        installInterfaceLanguage();
        // A caller log to view, so that the viewer shows its grid and headings.
        const QString log = workingFolder() + QStringLiteral("/callers.mdb");
        CreateCallerLogDatabase(log);
        desk().state.callerData.CallerLogPath = log;
        loadDesk();
    }

    void checkEveryForm(QSize screen) {
        // Set before any form is shown, since the forms are to be laid out for this screen; 15 is
        // the number of twips per pixel in each direction.
        forms::Screen::setMetricsForTesting(forms::ScreenMetrics{screen, 15, 15});
        const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        for (const FormCase& formCase : cases()) {
            SCOPED_TRACE(formCase.name);
            forms::Form& form = formCase.form(desk());
            form.show();
            // Lets pending events run, so that the check measures the finished layout.
            settle();
            const auto failures = checkLayout(form, {build, formCase.designed});
            // EXPECT rather than ASSERT: a form that does not fit still gets its picture, and the
            // remaining forms are still checked.
            EXPECT_TRUE(failures.empty()) << "at " << size.toStdString() << ":\n"
                                          << describe(failures);
            // The comma with its blank is replaced first: "line names, no show" becomes
            // "line-names-no-show". The other way round, the comma would stay in the file name.
            QString caseName = QString::fromLatin1(formCase.name);
            caseName.replace(QLatin1String(", "), QLatin1String("-"))
                .replace(QLatin1Char(' '), QLatin1Char('-'));
            saveLayoutScreenshot(form, build, size + QLatin1Char('/') + caseName);
            // Several cases share the line names dialog, so it must be unloaded for the next one
            // to load it anew with other line counts.
            form.unload();
            settle();
        }
    }

    // Sets the show's size before the dialog is loaded. Nothing sets the values back, so later
    // cases run with the last ones, 24 lines and four hybrids.
    static forms::Form& lineNames(frmScora& desk, int lines, bool fourHybrids) {
        desk.state.session.LineCount = lines;
        desk.state.layout.FourHybridMode = fourHybrids;
        return desk.lineNamesDialog();
    }

    // The order matters: "line names, no show" must stand before the cases that go through
    // lineNames(), as these leave a line count behind in the desk.
    static std::vector<FormCase> cases() {
        return {
            {"login", [](frmScora& d) -> forms::Form& { return d.sessionDialogs().loginForm; }, {}},
            {"connecting",
             [](frmScora& d) -> forms::Form& { return d.sessionDialogs().connectServer; },
             {}},
            {"show password",
             [](frmScora& d) -> forms::Form& { return d.sessionDialogs().showLogin; },
             {}},
            {"waiting for a show",
             [](frmScora& d) -> forms::Form& { return d.sessionDialogs().waitForShow; },
             {}},
            {"change show",
             [](frmScora& d) -> forms::Form& { return d.sessionDialogs().startShow; },
             {}},
            {"heartbeat",
             [](frmScora& d) -> forms::Form& { return d.sessionDialogs().heartBeat; },
             {}},
            {"change password",
             [](frmScora& d) -> forms::Form& { return d.sessionDialogs().changePassword; },
             {}},
            {"user permissions",
             [](frmScora& d) -> forms::Form& { return d.sessionDialogs().userRights; },
             {}},
            {"permissions login",
             [](frmScora& d) -> forms::Form& { return d.sessionDialogs().rightsLogin; },
             {}},
            {"visible lines",
             [](frmScora& d) -> forms::Form& { return d.lineVisibleDialog(); },
             {}},
            {"line names, no show",
             [](frmScora& d) -> forms::Form& { return d.lineNamesDialog(); },
             {}},
            {"line names, 12 lines on two hybrids",
             [](frmScora& d) -> forms::Form& { return lineNames(d, 12, false); },
             {}},
            {"line names, 12 lines on four hybrids",
             [](frmScora& d) -> forms::Form& { return lineNames(d, 12, true); },
             {}},
            {"line names, 24 lines on two hybrids",
             [](frmScora& d) -> forms::Form& { return lineNames(d, 24, false); },
             {}},
            {"line names, 24 lines on four hybrids",
             [](frmScora& d) -> forms::Form& { return lineNames(d, 24, true); },
             {}},
            {"field labels", [](frmScora& d) -> forms::Form& { return d.fieldLabelDialog(); }, {}},
            {"about",
             [](frmScora& d) -> forms::Form& { return d.aboutBox(); },
             {{"Line1", "Line2"}}},
            {"dial", [](frmScora& d) -> forms::Form& { return d.dialForm(); }, {}},
            {"caller log viewer",
             [](frmScora& d) -> forms::Form& { return d.callerDataViewer(); },
             {{"Data1", "DBGrid1"}}},
            {"show scheduler", [](frmScora& d) -> forms::Form& { return d.showScheduler(); }, {}},
            {"syslog receiver",
             [](frmScora& d) -> forms::Form& { return d.applicationLog().sysLogIPDialog(); },
             {}},
        };
    }
};

TEST_F(FormsFitTest, everyFormFitsAnEightHundredBySixHundredScreen) {
    checkEveryForm(QSize(800, 600));
}

// The same cases on a fresh desk; the size is part of the picture's path, so these stand beside
// the 800x600 ones.
TEST_F(FormsFitTest, everyFormFitsATenTwentyFourBySevenSixtyEightScreen) {
    checkEveryForm(QSize(1024, 768));
}

} // namespace
} // namespace desk_testing
