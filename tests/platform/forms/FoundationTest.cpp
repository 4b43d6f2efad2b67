// The pieces under the forms: rounding and twips, colours and system-colour
// references, font substitution, the Screen and App objects, run-time errors.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/App.h"
#include "platform/forms/Color.h"
#include "platform/forms/Form.h"
#include "platform/forms/Screen.h"
#include "platform/forms/StdFont.h"
#include "platform/forms/UnhandledError.h"
#include "platform/forms/Units.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <QScreen>

namespace forms::testing {
namespace {

class FoundationTest : public FormsTest {};

TEST_F(FoundationTest, roundingTakesHalvesToEven)
{
    // A half goes to the even neighbour, not always upwards: 1.5 and 2.5 both give 2, and 1023.5
    // gives 1024.
    const std::pair<double, double> cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},   {-0.5, 0},
                                               {-1.5, -2}, {2.4, 2},  {2.6, 3},   {1023.5, 1024}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(roundHalfEven(value), expected) << value;
}

TEST_F(FoundationTest, pixelsAndTwipsFollowTheScreensTwipsPerPixel)
{
    // At the fixture's 15 twips per pixel, 12300 / 15 is exactly 820, while 414 / 15 = 27.6 rounds
    // to 28.
    EXPECT_EQ(twipsToPixelsX(12300), 820);
    EXPECT_EQ(twipsToPixelsY(414), 28);
    EXPECT_EQ(twipsToPixelsX(7.5), 0); // half a pixel goes to the even 0
    // 22.5 / 15 = 1.5, and the even neighbour is 2.
    EXPECT_EQ(twipsToPixelsX(22.5), 2);
    // The conversions must read the metrics at each call: at 12 twips per pixel the same 12300
    // twips become 1025 pixels.
    Screen::setMetricsForTesting(ScreenMetrics{QSize(1280, 1024), 12, 12});
    EXPECT_EQ(twipsToPixelsX(12300), 1025);
    EXPECT_DOUBLE_EQ(Screen::width(), 1280 * 12);
    EXPECT_DOUBLE_EQ(pixelsToTwipsY(600), 7200);
}

TEST_F(FoundationTest, theRealScreenGivesFifteenTwipsPerPixelAt96Dpi)
{
    // Drops the fixed metrics from SetUp(), so the values come from the platform's own screen.
    Screen::setMetricsForTesting(std::nullopt);
    // An inch has 1440 twips, so 96 dots per inch give 15. The expected value is worked out from
    // the actual resolution and holds for others as well.
    EXPECT_DOUBLE_EQ(Screen::twipsPerPixelX(), 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX());
    EXPECT_GT(Screen::width(), 0);
}

TEST_F(FoundationTest, aFormsWorkAreaIsThatOfTheScreenItsWindowIsOn)
{
    // The area is compared with a real screen's geometry, so the fixture's made-up 1024 x 768
    // metrics must not apply.
    Screen::setMetricsForTesting(std::nullopt);
    Form form(QStringLiteral("OnScreen"));
    // Before the window exists: the primary screen's.
    EXPECT_EQ(Screen::workArea(form), Screen::workArea());
    form.show();
    // Qt gives this in pixels and workArea() answers in twips, hence the factors below. The window
    // exists only after show().
    const QRect available = form.window()->screen()->availableGeometry();
    const QRectF area = Screen::workArea(form);
    EXPECT_DOUBLE_EQ(area.left(), available.x() * Screen::twipsPerPixelX());
    EXPECT_DOUBLE_EQ(area.width(), available.width() * Screen::twipsPerPixelX());
    EXPECT_DOUBLE_EQ(area.height(), available.height() * Screen::twipsPerPixelY());
    form.unload();
}

TEST_F(FoundationTest, colourValuesHaveRedInTheLowByte)
{
    // Red differs from blue here, so the sum of 15724525 fixes which byte each one takes.
    EXPECT_EQ(RGB(237, 239, 239), 237 + 256 * 239 + 65536 * 239);
    EXPECT_EQ(toQColor(RGB(101, 239, 101)), QColor(101, 239, 101));
    EXPECT_EQ(toQColor(0x00C0C0C0), QColor(192, 192, 192));
    EXPECT_EQ(fromQColor(QColor(148, 148, 148)), RGB(148, 148, 148));
}

TEST_F(FoundationTest, systemColourReferencesAreNegativeAndTranslatedWhereDrawn)
{
    EXPECT_LT(vbButtonFace, 0);
    EXPECT_TRUE(isSystemColorReference(vbWindowText));
    // Plain white is 16777215, a positive number, so it cannot be mistaken for a reference.
    EXPECT_FALSE(isSystemColorReference(RGB(255, 255, 255)));
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(toQColor(vbButtonFace), palette.color(QPalette::Button));
    EXPECT_EQ(toQColor(vbWindowBackground), palette.color(QPalette::Base));
    EXPECT_EQ(toQColor(vbWindowText), palette.color(QPalette::Text));
    EXPECT_EQ(GetSysColor(SystemColor::Menu), fromQColor(palette.color(QPalette::Button)));
    // The reference has been resolved by now: the result is a plain colour, with no negative value
    // left to translate.
    EXPECT_GE(GetSysColor(SystemColor::Menu), 0);
}

TEST_F(FoundationTest, windowsFacesAreDrawnWithAnInstalledFaceAtTheirFractionalSize)
{
    for (const char* name : {"Times New Roman", "Arial", "Arial Black", "MS Sans Serif"}) {
        StdFont font;
        font.name = QString::fromLatin1(name);
        font.size = 9.75f;
        font.bold = true;
        const QFont drawn = toQFont(font);
        // Either the named face is installed or its substitute is drawn, so the case does not
        // depend on the machine's fonts.
        EXPECT_TRUE(QFontInfo(drawn).exactMatch() || QFontInfo(drawn).family() == substituteFamily(font.name))
            << name;
        // 9.75 has an exact float value, so it survives the conversion to double unchanged.
        EXPECT_DOUBLE_EQ(drawn.pointSizeF(), 9.75) << name;
        // At least Bold, since Arial Black is heavier than that.
        EXPECT_GE(drawn.weight(), QFont::Bold) << name;
    }
    StdFont black;
    black.name = QStringLiteral("Arial Black");
    // Bold is not set on this font; the weight comes from the face name alone.
    EXPECT_EQ(toQFont(black).weight(), QFont::Black);
}

TEST_F(FoundationTest, theAppObjectKeepsTitleVersionAndTheCommandLine)
{
    App::setVersion(3, 5, 40);
    EXPECT_EQ(QStringLiteral("Version %1.%2.%3").arg(App::major()).arg(App::minor()).arg(App::revision()),
              QStringLiteral("Version 3.5.40"));
    EXPECT_EQ(App::title(), QStringLiteral("Callwright 3.5"));
    EXPECT_FALSE(App::path().endsWith(QLatin1Char('/')));
    EXPECT_EQ(App::path(), QCoreApplication::applicationDirPath());
}

TEST_F(FoundationTest, aRunTimeErrorCarriesItsNumberAndDescription)
{
    try {
        raiseError(errors::CancelSelected);
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), 32755);
        EXPECT_EQ(error.description(), QStringLiteral("Cancel was selected."));
        EXPECT_STREQ(error.what(), "Run-time error 32755: Cancel was selected.");
    }
    // The unsigned value is 2147500037; read as a signed 32-bit number it is that less 4294967296,
    // or -2147467259.
    const RuntimeError fail(static_cast<std::int32_t>(0x80004005u), QStringLiteral("Unspecified error"));
    EXPECT_EQ(fail.number(), -2147467259);
}

TEST_F(FoundationTest, anErrorThatReachesTheEventLoopIsReportedAsTheRunTimeWould)
{
    // runGuarded() lets neither exception out; both end up in the handler that SetUp() installed,
    // in the order they were thrown.
    runGuarded([] { raiseError(errors::Overflow); });
    runGuarded([] { throw std::runtime_error("broken"); });
    ASSERT_EQ(unhandledErrors().size(), 2u);
    EXPECT_EQ(unhandledErrorText(unhandledErrors()[0]), QStringLiteral("Run-time error '6':\n\nOverflow"));
    // An exception that is not a RuntimeError has no number of its own and is reported as 51, with
    // its what() text as the description.
    EXPECT_EQ(unhandledErrors()[1].number(), 51);
    EXPECT_EQ(unhandledErrors()[1].description(), QStringLiteral("broken"));
    // Both errors were expected; left in the list, they would fail the case in TearDown().
    unhandledErrors().clear();
}

} // namespace
} // namespace forms::testing
