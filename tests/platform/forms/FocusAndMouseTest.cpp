// Focus (SetFocus and LostFocus) and the mouse (MouseDown, MouseUp, Click,
// DblClick, MouseMove with twips coordinates).

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"

#include <QTest>

namespace forms::testing {
namespace {

// Drives a small form and checks which focus and mouse events its controls raise, in what order
// and in what units. The handlers set in the constructor append text to the shared events list,
// which the tests examine after calling setFocus() or sending Qt events to a control's widget. The
// fixture shows the form before each test body, since setFocus() on a form that is not shown is an
// error. Several tests clear events after their preparation, so that only the step under test is
// left in it.
class DeskForm final : public Form {
public:
    DeskForm()
        : Form(QStringLiteral("frmScora"))
    {
        PopUpText.lostFocus = [this] { events.push_back(QStringLiteral("PopUpText.LostFocus")); };
        EndTimeField.lostFocus = [this] {
            events.push_back(QStringLiteral("EndTimeField.LostFocus"));
            // With keepFocus set, this setFocus() runs while the focus is still being moved away,
            // so it is entered from inside another control's setFocus().
            if (keepFocus)
                EndTimeField.setFocus(); // a box that keeps the focus in its own LostFocus
        };
        UserText.gotFocus = [this] { events.push_back(QStringLiteral("UserText.GotFocus")); };
        RecordButton.mouseDown = [this](int button, int shift, double x, double y) {
            events.push_back(QStringLiteral("down %1 %2 %3 %4").arg(button).arg(shift).arg(x).arg(y));
        };
        RecordButton.mouseUp = [this](int button, int, double, double) {
            events.push_back(QStringLiteral("up %1").arg(button));
        };
        RecordButton.click = [this] { events.push_back(QStringLiteral("click")); };
        RecordButton.dblClick = [this] { events.push_back(QStringLiteral("dblclick")); };
        RecordButton.mouseMove = [this](int button, int, double x, double y) {
            events.push_back(QStringLiteral("move %1 %2 %3").arg(button).arg(x).arg(y));
        };
    }

    TextBox PopUpText{*this, QStringLiteral("PopUpText")};
    TextBox EndTimeField{*this, QStringLiteral("EndTimeField")};
    TextBox UserText{*this, QStringLiteral("UserText")};
    Frame frameCenterButtons{*this, QStringLiteral("frameCenterButtons")};
    TextBox InFrame{*this, QStringLiteral("InFrame")};
    Label LineNum{*this, QStringLiteral("LineNum")};
    Image RecordButton{*this, QStringLiteral("RecordButton")};
    PictureBox pbxClock{*this, QStringLiteral("pbxClock")};

    std::vector<QString> events;
    bool keepFocus = false;
    QPointF formMouse;

protected:
    void design() override
    {
        // The scale mode comes first because the moves of controls placed straight on the form are
        // read in it.
        setScaleMode(ScaleMode::Pixels);
        PopUpText.move(0, 0, 100, 20);
        EndTimeField.move(0, 30, 100, 20);
        UserText.move(0, 60, 100, 20);
        frameCenterButtons.move(200, 0, 200, 100);
        InFrame.setContainer(frameCenterButtons);
        RecordButton.setStretch(true);
        // The container is set before the move because the move is read in the container's units:
        // 360, 0, 945, 435 twips are 24, 0, 63, 29 pixels at 15 twips each.
        RecordButton.setContainer(frameCenterButtons); // twips inside the frame
        RecordButton.move(360, 0, 945, 435);
        pbxClock.move(100, 150, 121, 129);
    }
    void onMouseMove(int, int, double x, double y) override { formMouse = QPointF(x, y); }
};

// Returns after the widget has handled the event. A move is caused by no button, so the buttons
// held down go in their own argument.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

class FocusAndMouseTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        form.show();
    }
    DeskForm form;
};

TEST_F(FocusAndMouseTest, setFocusOnAControlThatCannotTakeItIsError5)
{
    // arrange brings the form into the state and act makes the one call that must throw. Only act
    // runs inside the try block, so an error from arrange is not taken for the expected one.
    struct Case {
        const char* what;
        std::function<void(DeskForm&)> arrange;
        std::function<void(DeskForm&)> act;
    };
    const Case cases[] = {
        {"hidden", [](DeskForm& f) { f.UserText.setVisible(false); }, [](DeskForm& f) { f.UserText.setFocus(); }},
        {"disabled", [](DeskForm& f) { f.UserText.setEnabled(false); }, [](DeskForm& f) { f.UserText.setFocus(); }},
        {"in a hidden frame", [](DeskForm& f) { f.frameCenterButtons.setVisible(false); },
         [](DeskForm& f) { f.InFrame.setFocus(); }},
        {"in a disabled frame", [](DeskForm& f) { f.frameCenterButtons.setEnabled(false); },
         [](DeskForm& f) { f.InFrame.setFocus(); }},
        {"form not shown", [](DeskForm& f) { f.hide(); }, [](DeskForm& f) { f.UserText.setFocus(); }},
        {"a label", [](DeskForm&) {}, [](DeskForm& f) { f.LineNum.setFocus(); }},
    };
    for (const Case& c : cases) {
        DeskForm f;
        f.show();
        c.arrange(f);
        try {
            c.act(f);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), errors::InvalidProcedureCall) << c.what;
        }
    }
}

TEST_F(FocusAndMouseTest, aFocusMoveRunsTheLostFocusOfTheOtherControlInsideSetFocus)
{
    form.PopUpText.setFocus();
    form.events.clear();
    form.UserText.setFocus();
    // Both handlers have already run when setFocus() returns, the loser's first, with no event
    // processing in between.
    EXPECT_EQ(form.events, (std::vector<QString>{QStringLiteral("PopUpText.LostFocus"),
                                                 QStringLiteral("UserText.GotFocus")}));
    EXPECT_TRUE(form.UserText.hasFocus());
    EXPECT_EQ(form.activeControl(), &form.UserText);
}

TEST_F(FocusAndMouseTest, aLostFocusHandlerThatTakesTheFocusBackKeepsIt)
{
    form.keepFocus = true;
    form.EndTimeField.setFocus();
    // The LostFocus handler takes the focus back inside this call, so UserText does not hold it
    // afterwards although it was the one asked for.
    form.UserText.setFocus();
    EXPECT_TRUE(form.EndTimeField.hasFocus());
    EXPECT_EQ(form.events.front(), QStringLiteral("EndTimeField.LostFocus"));
}

TEST_F(FocusAndMouseTest, theUserMovingTheFocusRunsLostFocus)
{
    form.PopUpText.setFocus();
    form.events.clear();
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    // Sending the event does not itself change Qt's focus widget, so the form has to learn of the
    // focus move from the FocusIn alone.
    QCoreApplication::sendEvent(form.UserText.widget(), &in);
    EXPECT_EQ(form.events.front(), QStringLiteral("PopUpText.LostFocus"));
    EXPECT_TRUE(form.UserText.hasFocus());
}

TEST_F(FocusAndMouseTest, showingAHiddenBoxLeavesTheFocusWhereItIs)
{
    form.PopUpText.setVisible(false);
    form.UserText.setFocus();
    form.events.clear();
    form.PopUpText.setVisible(true);
    settle();
    EXPECT_EQ(form.activeControl(), &form.UserText);
    EXPECT_FALSE(form.PopUpText.hasFocus());
    EXPECT_TRUE(form.events.empty());
}

TEST_F(FocusAndMouseTest, pressReleaseAndClickComeInOrderWithTwipsCoordinates)
{
    QTest::mouseClick(form.RecordButton.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 3));
    // At 15 twips per pixel the point 2, 3 becomes 30, 45. The leading 1 0 is the left button with
    // no shift keys.
    EXPECT_EQ(form.events, (std::vector<QString>{QStringLiteral("down 1 0 30 45"), QStringLiteral("up 1"),
                                                 QStringLiteral("click")}));
}

TEST_F(FocusAndMouseTest, theRightButtonAndAReleaseOutsideMakeNoClick)
{
    QTest::mouseClick(form.RecordButton.widget(), Qt::RightButton);
    QTest::mousePress(form.RecordButton.widget(), Qt::LeftButton);
    QTest::mouseRelease(form.RecordButton.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 500));
    EXPECT_EQ(std::count(form.events.begin(), form.events.end(), QStringLiteral("click")), 0);
    // The first entry comes from the right click, whose button number is 2. With no position
    // given, QTest uses the widget's centre: 31, 14 in a rectangle of 63 by 29 pixels, which is
    // 465, 210 twips.
    EXPECT_EQ(form.events.front(), QStringLiteral("down 2 0 465 210"));
}

TEST_F(FocusAndMouseTest, aDisabledControlRaisesNoMouseEvents)
{
    form.RecordButton.setEnabled(false);
    QTest::mouseClick(form.RecordButton.widget(), Qt::LeftButton);
    QTest::mouseMove(form.RecordButton.widget(), QPoint(5, 5));
    EXPECT_TRUE(form.events.empty());
}

TEST_F(FocusAndMouseTest, aDoubleClickRaisesDblClickAndNoSecondClick)
{
    // What the window system delivers for a double click.
    QWidget* button = form.RecordButton.widget();
    const QPoint at(5, 5);
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, button->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // The one click belongs to the first press and release; the release that ends the double click
    // adds none.
    EXPECT_EQ(std::count(form.events.begin(), form.events.end(), QStringLiteral("click")), 1);
    EXPECT_EQ(std::count(form.events.begin(), form.events.end(), QStringLiteral("dblclick")), 1);
}

TEST_F(FocusAndMouseTest, mouseMoveWithoutAButtonIsRaisedAndTheFormGetsItsOwnInItsScale)
{
    sendMouse(form.RecordButton.widget(), QEvent::MouseMove, QPoint(4, 6), Qt::NoButton);
    EXPECT_EQ(form.events.back(), QStringLiteral("move 0 60 90"));
    // findChild without a name returns the window's first direct child widget if it has one, so
    // the order of the window's children matters here. In the form's pixel scale 50, 500 comes
    // through unchanged.
    sendMouse(form.window()->findChild<QWidget*>(), QEvent::MouseMove, QPoint(50, 500), Qt::LeftButton);
    EXPECT_EQ(form.formMouse, QPointF(50, 500));
}

TEST_F(FocusAndMouseTest, aPictureBoxGivesMouseCoordinatesInItsOwnScale)
{
    QPointF seen;
    form.pbxClock.mouseDown = [&](int, int, double x, double y) { seen = QPointF(x, y); };
    // x runs from -180 at the left to 180 at the right, y from 180 at the top to -180 at the
    // bottom.
    form.pbxClock.scale(-180, 180, 180, -180);
    const QSize size = form.pbxClock.widget()->size();
    QTest::mousePress(form.pbxClock.widget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(size.width() / 2, 0));
    // The tolerance is one pixel in scale units, because half of an odd width is rounded down. For
    // 121 pixels, 60 / 121 * 360 - 180 is about -1.5, within 360 / 121, about 3.
    EXPECT_NEAR(seen.x(), 0, 360.0 / size.width());
    EXPECT_DOUBLE_EQ(seen.y(), 180);
}

} // namespace
} // namespace forms::testing
