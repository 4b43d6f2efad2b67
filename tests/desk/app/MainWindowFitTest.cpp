// The main window fits its screen in this build's language: at each screen
// profile, with 12 and 24 lines, two and four hybrids, flipped or not, at the
// first start and after Reset Size, every shown control lies inside its
// container, none lies under another that the design does not lay over it,
// and every caption, heading and fixed text fits in its font. Each case leaves
// a picture of the window under the build folder.

#include "desk/app/InterfaceLanguage.h"
#include "desk/state/DeskState.h"

#include "tests/desk/fixture/DeskBuildName.h"
#include "tests/desk/fixture/DeskTest.h"
#include "tests/desk/fixture/LayoutCheck.h"

#include "platform/forms/Screen.h"

#include <ostream>

namespace {

using namespace desk_testing;

const std::string kFitWorld = std::string(kDeskWorld) +
                              "host HOST3\n"
                              "show HOST3 Late lines=24 hybrids=2 active=1\n";

struct FitCase {
    QSize screen;
    int lines;
    bool fourHybrids;
    bool flipped;

    std::string name() const {
        return std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "_" +
               std::to_string(lines) + "lines_" + (fourHybrids ? "4" : "2") + "hybrids" +
               (flipped ? "_flipped" : "");
    }
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name();
}

// A 24-line show needs 600 pixels and four hybrids 1024 pixels of width;
// a 24-line show always runs on two hybrids.
std::vector<FitCase> fitCases() {
    std::vector<FitCase> cases;
    for (const QSize screen :
         {QSize(640, 480), QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)}) {
        for (const int lines : {12, 24}) {
            for (const bool four : {false, true}) {
                for (const bool flipped : {false, true}) {
                    if (lines == 24 && (screen.height() < 600 || four))
                        continue;
                    if (four && screen.width() < 1024)
                        continue;
                    cases.push_back({screen, lines, four, flipped});
                }
            }
        }
    }
    return cases;
}

// The design lays each line-number label on its own line button, and the
// connection picture at the start of the studio buttons' band.
const std::vector<DesignedOverlap> designedOverlaps = {
    {QStringLiteral("LineNum_1"), QStringLiteral("LineButtonCol1")},
    {QStringLiteral("LineNum_2"), QStringLiteral("LineButtonCol2")},
    {QStringLiteral("LineNum_3"), QStringLiteral("LineButtonCol3")},
    {QStringLiteral("LineNum_4"), QStringLiteral("LineButtonCol4")},
    {QStringLiteral("StatusIcon"), QStringLiteral("frameCenterButtons")},
};

class MainWindowFitTest : public DeskTest, public ::testing::WithParamInterface<FitCase> {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        installInterfaceLanguage();
        forms::Screen::setMetricsForTesting(forms::ScreenMetrics{GetParam().screen, 15, 15});
    }

    // The texts the desk shows while it runs, at their longest.
    void showRunningTexts() {
        frmScora& w = desk();
        for (int slot = 0; slot < w.TimeField.count(); ++slot)
            w.TimeField[slot].setCaption(QStringLiteral("01:01:48"));
        w.TimeLabel.setCaption(QStringLiteral("10:41:07"));
        // The countdown runs: the time stands above it, as the scheduler puts it.
        w.pbxClock.scale(-180, 180, 180, -180);
        w.TimeLabel.setTop(10.5);
        w.CountDownLabel.setCaption(QStringLiteral("00:01:27"));
        w.EventLabel.setCaption(QStringLiteral("Interview with Mayor"));
    }

    void expectFits(const std::string& phase) {
        const FitCase& c = GetParam();
        showRunningTexts();
        settle();
        const QString build = QString::fromLatin1(DeskBuildName);
        const auto failures = checkLayout(desk(), {build, designedOverlaps});
        EXPECT_TRUE(failures.empty()) << c.name() << " " << phase << ":\n" << describe(failures);
        saveLayoutScreenshot(desk(), build,
                             QStringLiteral("main-window/") + QString::fromStdString(c.name()) +
                                 QLatin1Char('_') + QString::fromStdString(phase));
    }
};

// A first start as the screener has it once the show was chosen: the desk
// comes up on the stored server and show, with no stored place or grid height.
TEST_P(MainWindowFitTest, everyControlAndTextFitsAtFirstStartAndAfterResetSize) {
    const FitCase& c = GetParam();
    startServer(kFitWorld);
    storeNumber(QStringLiteral("SaveReminderEnable"), 1);
    storeNumber(QStringLiteral("Hybrid Mode"), c.fourHybrids ? 1 : 0);
    storeNumber(QStringLiteral("Flip Controls"), c.flipped ? 1 : 0);
    storeText(QStringLiteral("Server"), serverAddress());
    storeText(QStringLiteral("User Name"), QStringLiteral("alice"));
    storeText(QStringLiteral("Password"), QStringLiteral("apw"));
    storeText(QStringLiteral("Show"),
              c.lines == 24 ? QStringLiteral("Late") : QStringLiteral("Morning Talk"));
    storeText(QStringLiteral("Host"),
              c.lines == 24 ? QStringLiteral("HOST3") : QStringLiteral("HOST1"));
    storeText(QStringLiteral("Director"), QStringLiteral("No Director"));
    loadDesk();
    desk().show();
    ASSERT_TRUE(pumpUntil([&] { return desk().state.session.LineCount == c.lines; }));
    ASSERT_EQ(desk().state.layout.FourHybridMode, c.fourHybrids);
    ASSERT_EQ(desk().state.layout.FlipControls, c.flipped);
    expectFits("first-start");
    desk().mnuResetSize.click.raise(-1);
    expectFits("reset-size");
}

INSTANTIATE_TEST_SUITE_P(Screens, MainWindowFitTest, ::testing::ValuesIn(fitCases()),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             return info.param.name();
                         });

} // namespace
