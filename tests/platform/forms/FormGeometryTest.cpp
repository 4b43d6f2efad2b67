// Form and control geometry: the outer size in twips, Resize inside every
// size change, form scales, frames in twips, user scales.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screen.h"

#include <QWidget>

namespace forms::testing {
namespace {

// Checks how positions and sizes of forms and controls turn into widget pixels and back, and when
// Resize is raised. MainForm lays out a frame, a picture box and labels in design(), and its
// onResize() logs the outer size that width() and height() report at that moment. Tests that count
// Resize load or show the form, clear the log and look at what the next calls add. Apart from the
// test that sets other screen metrics, the expected numbers rest on 15 twips per pixel.
class MainForm final : public Form {
public:
    MainForm()
        : Form(QStringLiteral("frmScora"))
    {
    }

    Frame frameLineButtons{*this, QStringLiteral("frameLineButtons")};
    Label lamp{*this, QStringLiteral("lamp")};
    Label onForm{*this, QStringLiteral("onForm")};
    PictureBox pbxClock{*this, QStringLiteral("pbxClock")};
    Label TimeLabel{*this, QStringLiteral("TimeLabel")};

    std::vector<QSize> resizes; // outer size in pixels (Width, Height) at each Resize
    // Read by design(), so it has to be changed before the form is loaded.
    bool pixelScale = true;

protected:
    void design() override
    {
        if (pixelScale)
            setScaleMode(ScaleMode::Pixels);
        frameLineButtons.setBorderStyle(ControlBorder::None);
        frameLineButtons.move(10, 20, 225, 300);
        lamp.setContainer(frameLineButtons);
        lamp.move(1770, 414, 645, 465);
        pbxClock.setBorderStyle(ControlBorder::None);
        pbxClock.move(300, 20, 121, 129);
        TimeLabel.setContainer(pbxClock);
    }
    void onResize() override
    {
        // Divides by 15 whatever the screen metrics are, so the logged sizes are pixels only at 15
        // twips per pixel.
        resizes.push_back(QSize(qRound(width() / 15), qRound(height() / 15)));
    }
};

class FormGeometryTest : public FormsTest {};

TEST_F(FormGeometryTest, outerSizeInTwipsReadsBackAsSetAtEveryScreenScale)
{
    struct Case {
        double twipsPerPixel;
        double width;
        double height;
        int borders; // pixels: both sizable borders (60 twips each) at this scale
    };
    const Case cases[] = {
        {15, 12000, 9000, 8}, {15, 4815, 5325, 8}, {12, 12000, 9000, 10}, {10, 8460, 9840, 12}};
    for (const Case& c : cases) {
        // Set before the form is built. The last case is 984 pixels high, more than the 768 of the
        // screen, and must still read back as 9840 twips.
        Screen::setMetricsForTesting(ScreenMetrics{QSize(1024, 768), c.twipsPerPixel, c.twipsPerPixel});
        MainForm form;
        form.setWidth(c.width);
        form.setHeight(c.height);
        EXPECT_DOUBLE_EQ(form.width(), c.width) << c.twipsPerPixel;
        EXPECT_DOUBLE_EQ(form.height(), c.height) << c.twipsPerPixel;
        // The widths divide evenly, so an exact comparison works: 4815 / 15 - 8 is 313 and 8460 /
        // 10 - 12 is 834.
        EXPECT_EQ(form.clientWidget()->width(), c.width / c.twipsPerPixel - c.borders);
    }
}

TEST_F(FormGeometryTest, theOuterSizeStillReadsBackOnceTheWindowSystemHasFramedTheWindow)
{
    MainForm form; // sizable, no menus: 4 px borders and a 19 px title bar
    form.setWidth(800 * 15);
    form.setHeight(600 * 15);
    form.show();
    EXPECT_DOUBLE_EQ(form.width(), 12000);
    EXPECT_DOUBLE_EQ(form.height(), 9000);
    // Inside whatever frame the window system drew: the designed client area.
    EXPECT_EQ(form.window()->geometry().width(), 792);
    // 600 less 8 for the two borders and 19 for the title bar.
    EXPECT_EQ(form.window()->geometry().height(), 573);
}

TEST_F(FormGeometryTest, resizeRunsInsideTheCallThatChangesTheSize)
{
    MainForm form;
    form.load();
    form.resizes.clear();

    form.setWidth(9600);
    ASSERT_EQ(form.resizes.size(), 1u);
    EXPECT_EQ(form.resizes.back().width(), 640);
    form.setHeight(6700);
    ASSERT_EQ(form.resizes.size(), 2u);
    EXPECT_EQ(form.resizes.back().height(), qRound(6700 / 15.0));

    form.setWidth(9600); // no change, no Resize
    EXPECT_EQ(form.resizes.size(), 2u);
    form.move(0, 0, 12000, 8300); // one change of both: one Resize
    EXPECT_EQ(form.resizes.size(), 3u);
}

TEST_F(FormGeometryTest, theClientAreaOfAHiddenFormFollowsTheSizeSetInLoad)
{
    MainForm form; // pixel scale, sizable, no menu bar
    form.load();
    form.move(0, 0, 9600, 7200);
    // 9600 twips are 640 pixels, less two 4 px borders. The 27 in the height is those borders plus
    // the 19 px title bar.
    EXPECT_DOUBLE_EQ(form.scaleWidth(), 640 - 8);
    EXPECT_DOUBLE_EQ(form.scaleHeight(), 480 - 27);
    form.show();
    EXPECT_DOUBLE_EQ(form.scaleWidth(), form.window()->geometry().width());
}

TEST_F(FormGeometryTest, everyChangeOfWindowStateRaisesResizeAtOnce)
{
    MainForm form;
    form.show();
    form.resizes.clear();
    form.setWindowState(WindowState::Minimized);
    EXPECT_EQ(form.resizes.size(), 1u);
    EXPECT_EQ(form.windowState(), WindowState::Minimized);
    form.setWindowState(WindowState::Normal);
    EXPECT_EQ(form.resizes.size(), 2u);
    form.setWindowState(WindowState::Maximized);
    EXPECT_EQ(form.resizes.size(), 3u);
    EXPECT_EQ(form.windowState(), WindowState::Maximized);
}

TEST_F(FormGeometryTest, sizingAMinimisedOrMaximisedFormIsError384)
{
    for (const WindowState state : {WindowState::Minimized, WindowState::Maximized}) {
        MainForm form;
        form.show();
        form.setWindowState(state);
        try {
            form.setWidth(9000);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), 384);
        }
    }
}

TEST_F(FormGeometryTest, theFirstShowRaisesResize)
{
    MainForm form;
    form.load();
    form.resizes.clear();
    // The test sets no size between load() and show(), so this Resize comes from the showing
    // alone.
    form.show();
    EXPECT_EQ(form.resizes.size(), 1u);
}

TEST_F(FormGeometryTest, centringWithScreenAndFormSizesPutsTheFrameInTheMiddle)
{
    MainForm form;
    form.setWidth(12000);
    form.setHeight(9000);
    form.setLeft((Screen::width() - form.width()) / 2);
    form.setTop((Screen::height() - form.height()) / 2);
    // Left and Top place the outer frame, hence frameGeometry(). In twips, (15360 - 12000) / 2 is
    // 1680, which is 112 pixels.
    EXPECT_EQ(form.window()->frameGeometry().topLeft(), QPoint((1024 - 800) / 2, (768 - 600) / 2));
}

TEST_F(FormGeometryTest, childrenOfAPixelScaleFormArePlacedInPixelsAndFrameChildrenInTwips)
{
    MainForm form;
    form.load();
    EXPECT_EQ(form.frameLineButtons.widget()->geometry(), QRect(10, 20, 225, 300));
    EXPECT_DOUBLE_EQ(form.frameLineButtons.width(), 225);
    // The lamp's twips divided by 15: 1770 is 118, 414 is 27.6 and rounds to 28, 645 is 43, 465 is
    // 31.
    EXPECT_EQ(form.lamp.widget()->geometry(), QRect(118, 28, 43, 31));
    // Reads back the value that was set; going back from the rounded 28 pixels would give 420.
    EXPECT_DOUBLE_EQ(form.lamp.top(), 414);
    form.onForm.move(7, 9);
    EXPECT_EQ(form.onForm.widget()->pos(), QPoint(7, 9));
}

TEST_F(FormGeometryTest, aTwipsFormPlacesItsChildrenInTwips)
{
    MainForm form;
    form.pixelScale = false;
    form.onForm.move(1500, 300, 1200, 255);
    EXPECT_EQ(form.onForm.widget()->geometry(), QRect(100, 20, 80, 17));
}

TEST_F(FormGeometryTest, labelsInsideAUserScaleAreWrittenAndReadInItsUnitsWithYUp)
{
    MainForm form;
    form.load();
    form.pbxClock.scale(-180, 180, 180, -180);
    form.TimeLabel.setTop(34.5);
    form.TimeLabel.setLeft(-90);
    // The widget sits on whole pixels, here y 52, which alone would read back as about 34.9, so
    // the exact 34.5 cannot be worked out from the widget's position.
    EXPECT_DOUBLE_EQ(form.TimeLabel.top(), 34.5);
    EXPECT_DOUBLE_EQ(form.TimeLabel.left(), -90);
    // 129 px high for 360 units: 34.5 is (180 - 34.5) / 360 of the way down.
    EXPECT_EQ(form.TimeLabel.widget()->y(), qRound((180 - 34.5) / 360 * 129));
    EXPECT_EQ(form.TimeLabel.widget()->x(), qRound(90.0 / 360 * 121));
}

TEST_F(FormGeometryTest, changingAContainersScaleMovesNothing)
{
    MainForm form;
    form.TimeLabel.move(300, 450);
    const QPoint before = form.TimeLabel.widget()->pos();
    // The label stays at 20, 30 pixels while its Left is now counted from -180; resetScale()
    // brings back twips and with them the 300.
    form.pbxClock.scale(-180, 180, 180, -180);
    EXPECT_EQ(form.TimeLabel.widget()->pos(), before);
    form.pbxClock.resetScale();
    EXPECT_DOUBLE_EQ(form.TimeLabel.left(), 300);
}

TEST_F(FormGeometryTest, aFrameCutsOffChildrenBeyondItsEdges)
{
    MainForm form;
    // design() has to run before this move takes effect, or its own lamp.move() would put the
    // label back at 118 pixels.
    form.lamp.move(3000, 0, 900, 390); // 200 px from the left of a 225 px frame
    form.show();
    const QRect shown = form.lamp.widget()->visibleRegion().boundingRect();
    EXPECT_EQ(shown.width(), 25);
}

TEST_F(FormGeometryTest, negativeSizesAreError380)
{
    MainForm form;
    // The unary plus turns each lambda into a plain function pointer; without it the three would
    // have different types and the braced list no common element type.
    for (auto set : {+[](MainForm& f) { f.lamp.setWidth(-1); }, +[](MainForm& f) { f.lamp.setHeight(-5); },
                     +[](MainForm& f) { f.setWidth(-15); }}) {
        try {
            set(form);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), errors::InvalidPropertyValue);
        }
    }
}

} // namespace
} // namespace forms::testing
