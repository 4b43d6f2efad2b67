// The layout check finds what a screener could not see: a control out of its
// container, a control under a sibling the design does not lay over it, and
// texts that do not fit their control in its font, word-wrapped labels
// included; and it stays quiet on a form where everything fits.

#include "tests/desk/fixture/LayoutCheck.h"

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"

#include <QFileInfo>

#include <functional>

namespace desk_testing {
namespace {

// A small form whose shown controls fit, so that a test can spoil one thing and expect one failure
// for it. The grid starts hidden and outside the client area, and counts only where a case shows
// it.
class SampleForm final : public forms::Form {
public:
    SampleForm()
        : Form(QStringLiteral("frmSample")) {}

    forms::Label lblTitle{*this, QStringLiteral("lblTitle")};
    forms::Label lblNote{*this, QStringLiteral("lblNote")};
    forms::CommandButton cmdOK{*this, QStringLiteral("cmdOK")};
    forms::Frame frameOptions{*this, QStringLiteral("frameOptions")};
    forms::CheckBox chkSave{*this, QStringLiteral("chkSave")};
    forms::OptionButton optOne{*this, QStringLiteral("optOne")};
    forms::FlexGrid grdCallers{*this, QStringLiteral("grdCallers")};

protected:
    void design() override {
        setCaption(QStringLiteral("Sample"));
        setBorderStyle(forms::BorderStyle::FixedDialog);
        // The shown controls stay inside these 4800 by 3600 units: the labels and the frame end at
        // 120 + 4500 = 4620 across, the OK button at 3120 + 375 = 3495 down.
        setClientSize(4800, 3600);
        lblTitle.move(120, 120, 4500, 255);
        lblTitle.setCaption(QStringLiteral("Server:"));
        lblNote.move(120, 480, 4500, 700);
        lblNote.setCaption(QStringLiteral("A note of two lines\r\nthat fits."));
        cmdOK.move(3360, 3120, 1215, 375);
        cmdOK.setCaption(QStringLiteral("OK"));
        frameOptions.move(120, 1320, 4500, 1500);
        frameOptions.setCaption(QStringLiteral("Options"));
        chkSave.setContainer(frameOptions);
        // Positions inside a container count from that container: the box ends at 360 + 255 = 615
        // of the frame's 1500. Counted from the form, 360 would lie above the frame's own top.
        chkSave.move(120, 360, 3000, 255);
        chkSave.setCaption(QStringLiteral("Save Password"));
        optOne.setContainer(frameOptions);
        optOne.move(120, 840, 3000, 255);
        optOne.setCaption(QStringLiteral("One"));
        // The left edge equals the client width, so the grid lies wholly outside. A case that
        // shows it must also widen the client area to at least 4800 + 2400 = 7200.
        grdCallers.move(4800, 0, 2400, 1200);
        grdCallers.setVisible(false);
        grdCallers.setCols(2);
        grdCallers.setRows(2);
        grdCallers.setTextMatrix(0, 0, QStringLiteral("Phone No."));
        grdCallers.setTextMatrix(0, 1, QStringLiteral("Name"));
    }
};

class LayoutCheckTest : public forms::testing::FormsTest {};

TEST_F(LayoutCheckTest, aFormWhereEverythingFitsPassesAndLeavesItsPicture) {
    SampleForm form;
    form.show();
    const auto failures = checkLayout(form, {QStringLiteral("EN"), {}});
    EXPECT_TRUE(failures.empty()) << describe(failures);
    // QFileInfo gives size 0 for a missing file, so one comparison covers both an unwritten
    // picture and an empty one.
    const QString shot =
        saveLayoutScreenshot(form, QStringLiteral("EN"), QStringLiteral("frmSample"));
    EXPECT_TRUE(QFileInfo(shot).size() > 0) << shot.toStdString();
    form.unload();
}

struct Fault {
    const char* what;
    std::function<void(SampleForm&)> make;
    // A pair names the upper control first and the one it may cover second, as in cmdOK over
    // lblTitle.
    std::vector<DesignedOverlap> designed;
    QString control; // the control the failure names, empty: no failure
    QString problem; // a part of its description
};

TEST_F(LayoutCheckTest, eachFaultNamesTheFormTheControlTheBuildAndTheText) {
    // Left 4000 puts the button's right edge at 4000 + 1215 = 5215, past 4800. The label moved to
    // 3000, 3100 covers 3000 to 4500 across and 3100 to 3355 down, and so runs into the button
    // that begins at 3360, 3120.
    const std::vector<Fault> faults = {
        {"a button past the form's right edge",
         [](SampleForm& f) { f.cmdOK.setLeft(4000); },
         {},
         "cmdOK",
         "outside frmSample's client area"},
        {"a check box past its frame's bottom",
         [](SampleForm& f) { f.chkSave.setTop(1400); },
         {},
         "chkSave",
         "outside frameOptions's client area"},
        {"a label under a button",
         [](SampleForm& f) { f.lblTitle.move(3000, 3100, 1500, 255); },
         {},
         "lblTitle",
         "lies under cmdOK"},
        {"a label the design lays under a button",
         [](SampleForm& f) { f.lblTitle.move(3000, 3100, 1500, 255); },
         {{"cmdOK", "lblTitle"}},
         {},
         {}},
        {"a label one line too short for its wrapped text",
         [](SampleForm& f) { f.lblNote.setHeight(255); },
         {},
         "lblNote",
         "text needs"},
        {"a long word in a narrow label",
         [](SampleForm& f) {
             // The new caption has no blank to wrap at, so a label this narrow cannot hold it by
             // taking more lines.
             f.lblTitle.setWidth(900);
             f.lblTitle.setCaption(QStringLiteral("Intervalle_du_signal_de_vie"));
         },
         {},
         "lblTitle",
         "text needs"},
        {"a button caption wider than the button",
         [](SampleForm& f) {
             f.cmdOK.setCaption(QStringLiteral("System Info and Everything Else"));
         },
         {},
         "cmdOK",
         "text needs"},
        {"a check box caption wider than the box",
         [](SampleForm& f) { f.chkSave.setWidth(700); },
         {},
         "chkSave",
         "text needs"},
        {"a frame title wider than the frame",
         [](SampleForm& f) { f.frameOptions.setCaption(QString(60, QLatin1Char('W'))); },
         {},
         "frameOptions",
         "text needs"},
        {"a grid heading wider than its column",
         [](SampleForm& f) {
             // Widened so that the grid, which ends at 7200, is inside the client area; otherwise
             // its position would be reported as well as its heading.
             f.setClientSize(7320, 3600);
             f.grdCallers.setVisible(true);
             f.grdCallers.setColWidth(0, 450);
         },
         {},
         "grdCallers",
         "column 0's heading needs"},
        {"grid headings that fit their columns",
         [](SampleForm& f) {
             f.setClientSize(7320, 3600);
             f.grdCallers.setVisible(true);
             // Both widths are set by hand, and 1400 + 900 = 2300 stays within the grid's own
             // width of 2400.
             f.grdCallers.setColWidth(0, 1400);
             f.grdCallers.setColWidth(1, 900);
         },
         {},
         {},
         {}},
        {"a hidden control out of place",
         [](SampleForm& f) {
             f.cmdOK.setLeft(9000);
             f.cmdOK.setVisible(false);
         },
         {},
         {},
         {}},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        // A new form for each round keeps one fault from carrying over into the next.
        SampleForm form;
        form.show();
        fault.make(form);
        const auto failures = checkLayout(form, {QStringLiteral("FR"), fault.designed});
        if (fault.control.isEmpty()) {
            EXPECT_TRUE(failures.empty()) << describe(failures);
        } else {
            // Exactly one, so a fault must not set off a second report. ASSERT, because the lines
            // below read failures[0].
            ASSERT_EQ(failures.size(), 1u) << describe(failures);
            EXPECT_EQ(failures[0].form, QStringLiteral("frmSample"));
            EXPECT_EQ(failures[0].control, fault.control);
            EXPECT_EQ(failures[0].build, QStringLiteral("FR"));
            EXPECT_TRUE(failures[0].problem.contains(fault.problem)) << describe(failures);
        }
        form.unload();
    }
}

TEST_F(LayoutCheckTest, aWindowLargerThanTheScreenFails) {
    SampleForm form;
    form.show();
    form.setWidth(20000);
    const auto failures = checkLayout(form, {QStringLiteral("EN"), {}});
    ASSERT_FALSE(failures.empty());
    // So wide a window may bring other failures with it, so the test reads the last entry, where
    // the window's own failure is expected.
    EXPECT_EQ(failures.back().control, QStringLiteral("(window)"));
    form.unload();
}

} // namespace
} // namespace desk_testing
