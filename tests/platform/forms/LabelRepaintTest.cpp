// What a label's new caption paints again: the characters that changed when
// the rest of the text keeps its place, the text's place when it moves, and
// nothing for the caption it shows already; never the frame beneath a picture
// box that covers itself. Whatever was left out, the screen shows what a
// paint of the whole label shows.

#include "tests/platform/forms/FormsTest.h"
#include "tests/platform/forms/PaintedRegions.h"

#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <memory>

namespace forms::testing {
namespace {

const OleColor PanelBack = RGB(237, 239, 239);

// A clock panel as the desk has one: a transparent time label on a picture
// box inside a frame, and a mark elsewhere whose paint says that the
// window's pending paints have been made.
class ClockPanelForm final : public Form {
public:
    ClockPanelForm()
        : Form(QStringLiteral("frmClockPanel"))
    {
    }

    Frame frameClock{*this, QStringLiteral("frameClock")};
    PictureBox pbxClock{*this, QStringLiteral("pbxClock")};
    Label TimeLabel{*this, QStringLiteral("TimeLabel")};
    Label PaintMark{*this, QStringLiteral("PaintMark")};

protected:
    void design() override
    {
        frameClock.setBorderStyle(ControlBorder::None);
        frameClock.setBackColor(PanelBack);
        frameClock.move(0, 0, 1815, 1935);
        pbxClock.setContainer(frameClock);
        pbxClock.setBorderStyle(ControlBorder::None);
        pbxClock.setBackColor(PanelBack);
        pbxClock.setAutoRedraw(true);
        pbxClock.move(210, 0, 1440, 1440);
        TimeLabel.setContainer(pbxClock);
        TimeLabel.setAlignment(Alignment::Center);
        TimeLabel.setBackStyle(BackStyle::Transparent);
        TimeLabel.setFontName(QStringLiteral("Arial"));
        TimeLabel.setFontSize(9.75f);
        TimeLabel.setFontBold(true);
        TimeLabel.move(180, 600, 1110, 225);
        PaintMark.move(3000, 0, 600, 255);
    }
};

class LabelRepaintTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        form.show();
        form.refresh();
        painted = std::make_unique<PaintedRegions>(form.window());
    }

    QWidget* label() { return form.TimeLabel.widget(); }

    // Sets the caption and lets the window make the paints it asks for.
    void showCaption(const QString& caption)
    {
        painted->clear();
        form.TimeLabel.setCaption(caption);
        ASSERT_TRUE(painted->paintPendingWith(*form.PaintMark.widget())) << "the window made no paint";
    }

    // The label's place in the window as the screen shows it, and as a
    // paint of the whole of it draws it.
    QImage shownLabel()
    {
        const QRect place(label()->mapTo(form.window(), QPoint(0, 0)), label()->size());
        return form.window()
            ->screen()
            ->grabWindow(form.window()->winId(), place.x(), place.y(), place.width(), place.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage paintedLabel()
    {
        return form.pbxClock.widget()->grab(label()->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    ClockPanelForm form;
    std::unique_ptr<PaintedRegions> painted;
};

TEST_F(LabelRepaintTest, aNewTimeRepaintsOnlyWhatChangedAndTheScreenShowsItWhole)
{
    const struct {
        const char* caption;
        // Only some of the label is painted again: the rest kept its place.
        bool narrowed;
    } steps[] = {
        {"6:09:41 AM", false}, {"6:09:42 AM", true},        {"6:09:59 AM", true},
        {"6:10:00 AM", true},  {"10:10:00 AM", false},      {"9:59:58 PM", false},
        {"", false},           {"23:59:59", false},         {"00:00:00", true},
        {"00:00:01", true},    {"Start of Program", false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.caption);
        showCaption(QString::fromLatin1(step.caption));
        const QRegion labelPaint = painted->of(label());
        const QRect labelRect = label()->rect();
        if (step.narrowed) {
            EXPECT_FALSE(labelPaint.isEmpty());
            EXPECT_LT(labelPaint.boundingRect().width(), labelRect.width());
        }
        // What lies beneath is painted only where the label is.
        const QRegion beneath = painted->of(form.pbxClock.widget()).translated(-label()->pos());
        EXPECT_TRUE((beneath - QRegion(labelRect)).isEmpty());
        EXPECT_TRUE(painted->of(form.frameClock.widget()).isEmpty());
        EXPECT_TRUE(shownLabel() == paintedLabel()) << "the screen keeps pixels of an earlier caption";
    }
}

TEST_F(LabelRepaintTest, aDigitThatChangesRepaintsAboutItsOwnWidth)
{
    showCaption(QStringLiteral("6:09:41 AM"));
    showCaption(QStringLiteral("6:09:42 AM"));
    const QFontMetrics metrics = label()->fontMetrics();
    const int textWidth = metrics.horizontalAdvance(QStringLiteral("6:09:42 AM"));
    // The digit, with some room for its edges each side.
    EXPECT_LE(painted->of(label()).boundingRect().width(), 4 * metrics.averageCharWidth());
    EXPECT_LT(painted->of(label()).boundingRect().width(), textWidth / 2);
    EXPECT_TRUE(shownLabel() == paintedLabel()) << "the screen keeps pixels of the digit before";
}

TEST_F(LabelRepaintTest, theCaptionItShowsAlreadyPaintsNothing)
{
    showCaption(QStringLiteral("6:09:41 AM"));
    showCaption(QStringLiteral("6:09:41 AM"));
    EXPECT_TRUE(painted->of(label()).isEmpty());
    EXPECT_TRUE(painted->of(form.pbxClock.widget()).isEmpty());
    EXPECT_TRUE(painted->of(form.frameClock.widget()).isEmpty());
}

} // namespace
} // namespace forms::testing
