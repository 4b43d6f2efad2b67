// Control arrays: run-time elements copy element 0 as it is, start hidden,
// share its handlers with their own index; errors of Load and Unload.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"

#include <QImage>
#include <QTest>

namespace forms::testing {
namespace {

// Checks how a control array grows and shrinks at run time, on a small form of twelve buttons with
// a label over each. One handler, set on the label array as a whole, appends the index it is given
// to clicked, and design() lays out each element from its own index. The fixture gives every test
// a fresh form; the test changes element 0 or loads and unloads elements, then reads the array's
// properties or the Qt widgets behind them. A clicked run-time element has to be made visible and
// its form shown first.
class LineBoardForm final : public Form {
public:
    LineBoardForm()
        : Form(QStringLiteral("frmScora"))
    {
        LineNum_1.setHandler(&Label::click, [this](int Index) { clicked.push_back(Index); });
    }

    // Members are built in this order and destroyed in reverse, so the frame exists before the
    // arrays that design() puts into it and outlives them.
    Frame frameLineButtons{*this, QStringLiteral("frameLineButtons")};
    ControlArray<Image> LineButtonCol1{*this, QStringLiteral("LineButtonCol1"), 12};
    ControlArray<Label> LineNum_1{*this, QStringLiteral("LineNum_1"), 12};

    std::vector<int> clicked;

protected:
    void design() override
    {
        frameLineButtons.move(0, 0, 6000, 6000);
        LineButtonCol1.forEach([&](Image& button) {
            button.setContainer(frameLineButtons);
            button.setStretch(true);
            button.move(900, 500 * button.index(), 900, 390);
        });
        LineNum_1.forEach([&](Label& label) {
            label.setContainer(frameLineButtons);
            label.setBackStyle(BackStyle::Transparent);
            label.setAlignment(Alignment::Center);
            // Each label sits inside its button: for index 3 the button spans 1500 to 1890 from
            // the top and the label 1560 to 1815. The last button ends at 5890, just within the
            // frame's 6000.
            label.move(1020, 500 * label.index() + 60, 675, 255);
            label.setCaption(QString::number(label.index() + 1));
        });
    }
};

class ControlArrayTest : public FormsTest {
protected:
    LineBoardForm form;
};

TEST_F(ControlArrayTest, aNewElementCopiesElementZeroAsItIsNowAndStartsHidden)
{
    // These changes come after the design values and before load, so a copy taken from the design
    // instead of the live element 0 would fail below; the width, for example, would be 675, not
    // 540.
    form.LineNum_1[0].setFontName(QStringLiteral("Arial"));
    form.LineNum_1[0].setFontSize(9.75f);
    form.LineNum_1[0].setForeColor(RGB(255, 0, 0));
    form.LineNum_1[0].setWidth(540);
    form.LineNum_1.load(12);

    Label& added = form.LineNum_1[12];
    EXPECT_FALSE(added.isVisible());
    EXPECT_EQ(&added.container(), &form.frameLineButtons);
    EXPECT_EQ(added.font().name, QStringLiteral("Arial"));
    EXPECT_EQ(added.font().size, 9.75f);
    EXPECT_EQ(added.foreColor(), RGB(255, 0, 0));
    EXPECT_DOUBLE_EQ(added.width(), 540);
    // Position and caption are copied, not worked out from the new index: the top stays 60 rather
    // than 6060, and the caption stays "1" rather than "13".
    EXPECT_DOUBLE_EQ(added.top(), form.LineNum_1[0].top());
    EXPECT_EQ(added.caption(), QStringLiteral("1"));
    EXPECT_EQ(added.backStyle(), BackStyle::Transparent);
    EXPECT_EQ(added.widget()->parentWidget(), form.frameLineButtons.widget());
}

TEST_F(ControlArrayTest, aNewElementCopiesThePictureOfElementZero)
{
    QImage pixels(4, 4, QImage::Format_RGB32);
    pixels.fill(Qt::green);
    form.LineButtonCol1[0].setPicture(Picture::fromPixmap(QPixmap::fromImage(pixels)));
    form.LineButtonCol1.load(12);
    // RGB32 pixels are opaque, as is the value from QColor::rgb(), so the two compare equal
    // without allowing for alpha.
    EXPECT_EQ(form.LineButtonCol1[12].picture().pixmap().toImage().pixel(1, 1), QColor(Qt::green).rgb());
    EXPECT_TRUE(form.LineButtonCol1[12].stretch());
}

TEST_F(ControlArrayTest, aNewElementRaisesTheSharedHandlerWithItsOwnIndex)
{
    form.LineNum_1.load(12);
    form.LineNum_1[12].setVisible(true);
    form.show();
    QTest::mouseClick(form.LineNum_1[12].widget(), Qt::LeftButton);
    QTest::mouseClick(form.LineNum_1[3].widget(), Qt::LeftButton);
    EXPECT_EQ(form.clicked, (std::vector<int>{12, 3}));
}

TEST_F(ControlArrayTest, newElementsKeepTheLayeringBetweenArrays)
{
    // Labels lie over the line buttons at design time; the new elements are
    // created label first, as the 24-line layout does, and still lie over.
    form.LineNum_1.load(12);
    form.LineButtonCol1.load(12);
    // Qt keeps a widget's children in stacking order from bottom to top, so the lower position in
    // this list is the control underneath.
    const QObjectList order = form.frameLineButtons.widget()->children();
    EXPECT_LT(order.indexOf(form.LineButtonCol1[12].widget()), order.indexOf(form.LineNum_1[12].widget()));
}

TEST_F(ControlArrayTest, loadAndUnloadErrorsHaveTheRunTimesNumbers)
{
    struct Case {
        const char* what;
        std::function<void(LineBoardForm&)> act;
        std::int32_t number;
    };
    // Loading 14 while 11 is the highest index leaves 12 and 13 absent, so indexes need not be
    // contiguous; only the second load of 14 is expected to fail.
    const Case cases[] = {
        {"load an existing element", [](LineBoardForm& f) { f.LineNum_1.load(3); }, errors::ObjectAlreadyLoaded},
        {"unload a missing element", [](LineBoardForm& f) { f.LineNum_1.unload(20); },
         errors::ControlArrayElementMissing},
        {"unload a design element", [](LineBoardForm& f) { f.LineNum_1.unload(0); },
         errors::CannotUnloadDesignElement},
        {"use a missing element", [](LineBoardForm& f) { f.LineNum_1[13].setCaption(QString()); },
         errors::ControlArrayElementMissing},
        {"load twice", [](LineBoardForm& f) { f.LineNum_1.load(14); f.LineNum_1.load(14); },
         errors::ObjectAlreadyLoaded},
    };
    for (const Case& c : cases) {
        // A form for each case keeps elements loaded by one case from affecting the next.
        LineBoardForm f;
        try {
            c.act(f);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), c.number) << c.what;
        }
    }
}

TEST_F(ControlArrayTest, elementsComeAndGoAndTheBoundsFollow)
{
    EXPECT_EQ(form.LineNum_1.lBound(), 0);
    EXPECT_EQ(form.LineNum_1.uBound(), 11);
    for (int i = 12; i < 24; ++i)
        form.LineNum_1.load(i);
    EXPECT_EQ(form.LineNum_1.count(), 24);
    EXPECT_EQ(form.LineNum_1.uBound(), 23);
    // Unloading from 12 upwards leaves a gap below the remaining elements until the last one goes,
    // and the upper bound must still return to 11.
    for (int i = 12; i < 24; ++i)
        form.LineNum_1.unload(i);
    EXPECT_EQ(form.LineNum_1.uBound(), 11);
    for (int i = 12; i < 24; ++i)
        form.LineNum_1.load(i); // created again after removal
    EXPECT_EQ(form.LineNum_1.count(), 24);
}

TEST_F(ControlArrayTest, unloadingTheFormRemovesRunTimeElementsAndReloadRestoresDesign)
{
    form.LineNum_1.load(12);
    form.LineNum_1[5].setCaption(QStringLiteral("changed"));
    form.unload();
    EXPECT_FALSE(form.LineNum_1.exists(12));
    // Caption "6" is 5 + 1 from design(), so the run-time caption has not survived the unload.
    EXPECT_EQ(form.LineNum_1[5].caption(), QStringLiteral("6"));
}

} // namespace
} // namespace forms::testing
