// The proportional resizer of the scheduler's editor: controls keep their
// fractions of the client area, in frames too, and come back to the design
// layout when the form does.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Line.h"
#include "platform/forms/ProportionalResizer.h"
#include "platform/forms/TextBox.h"

namespace forms::testing {
namespace {

class SchedulerLikeForm final : public Form {
public:
    SchedulerLikeForm()
        : Form(QStringLiteral("ShowScheduler")) {}

    Frame frameTimes{*this, QStringLiteral("frameTimes")};
    ControlArray<TextBox> EndTimeField{*this, QStringLiteral("EndTimeField"), 2};
    TextBox ShowStartTime{*this, QStringLiteral("ShowStartTime")};
    Line lnSep{*this, QStringLiteral("lnSep")};
    ProportionalResizer resizer{*this};
    bool resizing = true;

protected:
    void design() override {
        frameTimes.setBorderStyle(ControlBorder::None);
        frameTimes.move(600, 900, 6000, 3000);
        for (int i = 0; i < 2; ++i) {
            EndTimeField[i].setContainer(frameTimes);
            EndTimeField[i].move(300, 300 + 600 * i, 1500, 300);
        }
        ShowStartTime.move(600, 300, 1200, 300);
        lnSep.setX1(600);
        lnSep.setY1(4200);
        lnSep.setX2(6600);
        lnSep.setY2(4200);
    }
    void onResize() override {
        if (resizing)
            resizer.apply();
    }

public:
    // The window's frame is whatever the platform draws, so the outer size is
    // found from it.
    void setClientTwips(double width, double height) {
        move(left(), top(), width + (this->width() - scaleWidth()),
             height + (this->height() - scaleHeight()));
    }
};

class ProportionalResizerTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form.show();
        form.setClientTwips(8100, 5100);
        form.resizer.capture(); // as the form's Load does with its design size
    }
    SchedulerLikeForm form;
};

TEST_F(ProportionalResizerTest, controlsKeepTheirShareOfTheClientAreaAndComeBack) {
    ASSERT_DOUBLE_EQ(form.scaleWidth(), 8100);
    ASSERT_DOUBLE_EQ(form.scaleHeight(), 5100);

    form.setClientTwips(12150, 10200); // 1.5 wide, 2 high
    EXPECT_DOUBLE_EQ(form.ShowStartTime.left(), 900);
    EXPECT_DOUBLE_EQ(form.ShowStartTime.top(), 600);
    EXPECT_DOUBLE_EQ(form.ShowStartTime.width(), 1800);
    EXPECT_DOUBLE_EQ(form.ShowStartTime.height(), 600);
    // Inside the frame, in twips from the frame's corner, which moved and grew.
    EXPECT_DOUBLE_EQ(form.frameTimes.left(), 900);
    EXPECT_DOUBLE_EQ(form.frameTimes.width(), 9000);
    EXPECT_DOUBLE_EQ(form.EndTimeField[1].left(), 450);
    EXPECT_DOUBLE_EQ(form.EndTimeField[1].top(), 1800);
    EXPECT_DOUBLE_EQ(form.EndTimeField[1].height(), 600);
    EXPECT_DOUBLE_EQ(form.lnSep.x2(), 9900);
    EXPECT_DOUBLE_EQ(form.lnSep.y1(), 8400);

    form.setClientTwips(8100, 5100);
    EXPECT_DOUBLE_EQ(form.ShowStartTime.left(), 600);
    EXPECT_DOUBLE_EQ(form.EndTimeField[1].top(), 900);
    EXPECT_DOUBLE_EQ(form.lnSep.x2(), 6600);
}

TEST_F(ProportionalResizerTest, aMinimisedFormAndLaterElementsAreLeftAlone) {
    form.EndTimeField.load(2);
    form.EndTimeField[2].move(300, 1500, 1500, 300);

    form.setWindowState(WindowState::Minimized);
    EXPECT_DOUBLE_EQ(form.ShowStartTime.width(), 1200);

    form.setWindowState(WindowState::Normal);
    form.setClientTwips(16200, 10200);
    EXPECT_DOUBLE_EQ(form.ShowStartTime.width(), 2400);
    EXPECT_DOUBLE_EQ(form.EndTimeField[2].top(), 1500);
}

} // namespace
} // namespace forms::testing
