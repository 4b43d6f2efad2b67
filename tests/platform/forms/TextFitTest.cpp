// A caption fitted to a box too small for it at its font: shrunk whole,
// wrapped at blanks only, or cut with an ellipsis; and a fitting label that
// shows it so.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextFit.h"
#include "platform/forms/Units.h"

#include <QFontMetricsF>
#include <QLabel>

namespace forms::testing {
namespace {

// Runs captions through fitText and measures the result with Qt's font metrics, then draws one in
// a real label and looks at its pixels. The table test starts each caption from the same bold font
// and checks text, size and fit independently of each other. The label test checks that fitting
// changes the drawing only, not the font the control reports.
QFont boldSans(double points)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// Every word of the fitted text fits the width, and the text (wrapped at
// blanks) fits the box.
bool fitsBox(const FittedText& fitted, QSizeF box)
{
    const QFontMetricsF metrics(fitted.font);
    // Word wrap never breaks inside a word, so one that is too wide would stick out sideways
    // without adding height; the height check below would miss it.
    for (const QString& word : fitted.text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (metrics.horizontalAdvance(word) > box.width())
            return false;
    }
    // The huge height leaves the layout unbounded downwards, so the result is the height that the
    // wrapped text really needs.
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, box.width(), 1e6), Qt::TextWordWrap, fitted.text);
    return needed.height() <= box.height();
}

TEST(TextFitTest, aCaptionShrinksUntilItFitsWholeOrIsCutVisibly)
{
    const QSizeF oneLine(56, 17);
    const QSizeF buttonFace(56, 24);
    // `whole` means the text comes back unaltered, `smaller` that the font had to shrink. "7"
    // needs neither change; the longest word is both shrunk and cut.
    struct Case {
        const char* text;
        QSizeF box;
        bool whole;
        bool smaller;
    };
    const Case cases[] = {
        {"7", oneLine, true, false},
        {"Producci\u00F3n", oneLine, true, true},
        {"Studio Guest", buttonFace, true, true},
        {"Call Back", buttonFace, true, true},
        {"Supercalifragilistic", oneLine, false, true},
    };
    const QFont font = boldSans(9.75);
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        const FittedText fitted = fitText(text, font, c.box);
        EXPECT_EQ(fitted.text == text, c.whole) << fitted.text.toStdString();
        EXPECT_EQ(fitted.font.pointSizeF() < font.pointSizeF(), c.smaller);
        EXPECT_GE(fitted.font.pointSizeF(), SmallestFittedPoints);
        EXPECT_TRUE(fitsBox(fitted, c.box)) << fitted.text.toStdString();
        if (!c.whole) {
            EXPECT_TRUE(fitted.text.endsWith(QChar(0x2026))) << fitted.text.toStdString();
        }
    }
}

class FittingLabelForm final : public Form {
public:
    FittingLabelForm()
        : Form(QStringLiteral("frmNames"))
    {
    }
    Label name{*this, QStringLiteral("name")};

protected:
    void design() override
    {
        name.setFont(StdFont{QStringLiteral("Arial"), 9.75f, true});
        name.setAlignment(Alignment::Center);
        name.setFitCaption(true);
        name.move(120, 120, 840, 360);
    }
};

class FittingLabelTest : public FormsTest {};

TEST_F(FittingLabelTest, aFittingLabelKeepsItsFontAndDrawsTheWholeNameInside)
{
    FittingLabelForm form;
    form.name.setCaption(QString::fromUtf8("Producci\u00F3n"));
    form.show();
    EXPECT_FLOAT_EQ(form.name.font().size, 9.75f);
    const QImage shown = form.name.widget()->grab().toImage();
    // Drawn inside, off the label's left and right edges.
    const auto inkInColumn = [&](int x) {
        for (int y = 0; y < shown.height(); ++y) {
            // Lightness runs from 0 to 255, so this counts dark pixels only and passes over faint
            // smoothing at the edges of the letters.
            if (shown.pixelColor(x, y).lightness() < 100)
                return true;
        }
        return false;
    };
    EXPECT_FALSE(inkInColumn(0));
    EXPECT_FALSE(inkInColumn(shown.width() - 1));
    int inked = 0;
    for (int x = 0; x < shown.width(); ++x)
        inked += inkInColumn(x) ? 1 : 0;
    // Without this, an empty label would pass, because its edge columns are free of ink too.
    EXPECT_GT(inked, shown.width() / 2) << "the name is not drawn";
}

} // namespace
} // namespace forms::testing
