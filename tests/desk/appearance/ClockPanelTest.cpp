// The clock and logo panel: the seconds ring drawn whole on the manual
// clock, "Show Clock" and "Show Logo", the user's logo file, and what the end
// of a run stores and the next attach restores of them.

#include "tests/desk/fixture/DeskTest.h"
#include "tests/desk/fixture/SecondsRingColours.h"

#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/session/RegSetInit.h"
#include "desk/state/DeskState.h"

#include "platform/forms/Color.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"

#include <QFile>
#include <QImage>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using desk_testing::AttachAs;
using desk_testing::secondsRing;
using desk_testing::secondsRingShown;
using forms::CommonDialog;
using forms::CommonDialogAction;
using forms::RGB;

// Drives the loaded desk through its menus, its timer and RegSetInit(), then checks the clock and
// logo panel in the layout state, in the controls and, for the logo, in the settings store. The
// tests move the manual clock themselves, so the second that the ring shows is known exactly. An
// answer to a dialog has to be set up before the menu choice or the close that opens it. The logo
// tests write real files to the working folder, because a file's content decides whether it is
// taken.
const QColor green(101, 239, 101);
const QColor black(0, 0, 0);

class ClockPanelTest : public desk_testing::DeskTest {
protected:
    void SetUp() override {
        DeskTest::SetUp();
        loadDesk();
    }

    LayoutState& layout() { return desk().state.layout; }
    // The outer desk() is the window with its controls and state; the inner one is the object that
    // RegSetInit() takes too.
    DeskServices& services() { return desk().desk().services; }

    void advanceToSecond(int second) {
        const int now = clock().now().time().second();
        // The clock only goes forward, so a second already past is reached in the next minute:
        // from 31 to 10 is (10 - 31 + 60) % 60 = 39 seconds. When the second is already right the
        // result is 0 and no time passes.
        clock().advance(std::chrono::seconds((second - now + 60) % 60));
    }

    // A picture file in the working folder; `picture` false writes text instead.
    QString logoFile(const QString& name, bool picture) {
        const QString path = workingFolder() + QLatin1Char('/') + name;
        if (picture) {
            QImage image(20, 10, QImage::Format_RGB32);
            image.fill(Qt::red);
            EXPECT_TRUE(image.save(path, "BMP"));
        } else {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // The file is closed when this block ends, so the text is on disk before the caller
            // gets the path.
            file.write("no picture here");
        }
        return path;
    }

    void answerOpen(const QString& path) {
        // The answer runs later, when a menu choice opens the dialog, so it holds its own copy of
        // the path. The expectations on the dialog's set-up are checked at that moment too.
        dialogs().answerCommonDialog([path](CommonDialog& dialog, CommonDialogAction action) {
            EXPECT_EQ(action, CommonDialogAction::Open);
            EXPECT_EQ(dialog.dialogTitle(), QStringLiteral("Load Picture"));
            EXPECT_EQ(dialog.filterIndex(), 2);
            EXPECT_EQ(dialog.flags(), 559108);
            EXPECT_EQ(dialog.filter(),
                      QStringLiteral("All Files (*.*)|*.*|JPEG Images (*.jpg)|*.jpg|Bitmap "
                                     "Images (*.bmp)|*.bmp|Gif Images (*.gif)|*.gif|"));
            dialog.setFileName(path);
            return true;
        });
    }
};

TEST_F(ClockPanelTest, theClockFaceLightsTheDotsUpToTheCurrentSecondOverABlackRing) {
    desk().show();
    settle();
    const QColor back = forms::toQColor(desk().pbxClock.backColor());
    // The counts fit one dot for every 2.5 seconds, rounded, plus the dot lit at second 0: 31 /
    // 2.5 = 12.4 gives 12 + 1 = 13, and 59 / 2.5 = 23.6 gives 24 + 1 = 25, the full ring.
    const struct {
        int second;
        int lit;
    } cases[] = {{0, 1}, {10, 5}, {31, 13}, {59, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        advanceToSecond(c.second);
        // Wipes the ring of the case before, so that the dots found below all come from this one
        // call of DrawClockFace().
        desk().pbxClock.cls();
        // A wrong colour on purpose: drawing has to set the green itself and not rely on what the
        // layout held.
        layout().ClockColor = RGB(255, 0, 0);
        services().DrawClockFace();
        EXPECT_EQ(layout().ClockColor, RGB(101, 239, 101));
        EXPECT_EQ(layout().ClockDots, c.lit);
        EXPECT_EQ(secondsRingShown(desk().pbxClock), secondsRing(c.lit, green, black));
        // Unlit dots are black, so on a black panel they could not be told from dots that were
        // never drawn.
        EXPECT_NE(back, black);
    }

    // At second 59 the ring is full: the next tick redraws it black, the one
    // after lights the new minute's dots.
    desk().ClockTimer.setInterval(2500);
    desk().ClockTimer.setEnabled(true);
    // 59 + 2.5 = 61.5 puts the clock at second 1, yet this tick shows no lit dot, because it
    // follows a full ring.
    clock().advance(2500ms);
    EXPECT_EQ(layout().ClockDots, 0);
    EXPECT_EQ(secondsRingShown(desk().pbxClock), secondsRing(0, green, black));
    clock().advance(2500ms);
    // 59 + 5 = 64, which is second 4 of the new minute; 4 / 2.5 = 1.6 rounds to 2, plus one gives
    // the 3 dots expected next.
    ASSERT_EQ(clock().now().time().second(), 4);
    EXPECT_EQ(layout().ClockDots, 3);
    EXPECT_EQ(secondsRingShown(desk().pbxClock), secondsRing(3, green, black));
}

TEST_F(ClockPanelTest, showClockAndShowLogoSwitchThePanelAndItsCheckMarks) {
    // The order matters: the logo comes first, so that Show Clock has a panel to switch back and
    // its checks cannot pass on the state the desk started with.
    const struct {
        const char* what;
        forms::Menu ScoraWindow::*menu;
        bool logo;
    } cases[] = {
        {"Show Logo", &ScoraWindow::mnuShowLogo, true},
        {"Show Clock", &ScoraWindow::mnuShowClock, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        (desk().*c.menu).choose();
        EXPECT_EQ(desk().mnuShowLogo.isChecked(), c.logo);
        EXPECT_EQ(desk().mnuShowClock.isChecked(), !c.logo);
        EXPECT_EQ(desk().imgUserLogo.isVisible(), c.logo);
        EXPECT_EQ(desk().pbxClock.isVisible(), !c.logo);
        EXPECT_EQ(desk().TimeLabel.isVisible(), !c.logo);
        EXPECT_EQ(desk().EventLabel.isVisible(), !c.logo);
        // The timer runs only while the clock is shown.
        EXPECT_EQ(desk().ClockTimer.isEnabled(), !c.logo);
        EXPECT_EQ(layout().LogoEnabled, c.logo);
    }
}

TEST_F(ClockPanelTest, aLogoIsTakenOnlyFromAFileThatHoldsAPicture) {
    const QString first = logoFile(QStringLiteral("first.bmp"), true);
    answerOpen(first);
    desk().mnuSetUserLogo.choose();
    ASSERT_EQ(layout().LogoPath, first);
    ASSERT_FALSE(desk().imgUserLogo.picture().isEmpty());
    // The path of the picture on show is kept, so that a refused file can be seen to leave the
    // picture as well as LogoPath alone.
    const QString shown = desk().imgUserLogo.picture().path();
    // The panel stays a clock until Show Logo.
    EXPECT_FALSE(desk().imgUserLogo.isVisible());

    const struct {
        const char* what;
        // Held as a function, so that the answer is set up, and any file written, just before its
        // own menu choice.
        std::function<void()> answer;
    } refusals[] = {
        {"cancelled",
         [&] {
             dialogs().cancelCommonDialog();
         }},
        {"no picture",
         [&] {
             // The name ends like a picture's but the content is text, so the ending alone does
             // not get a file accepted.
             answerOpen(logoFile(QStringLiteral("notes.jpg"), false));
         }},
        {"missing",
         [&] {
             answerOpen(workingFolder() + QStringLiteral("/gone.gif"));
         }},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        refusal.answer();
        desk().mnuSetUserLogo.choose();
        EXPECT_EQ(layout().LogoPath, first);
        EXPECT_EQ(desk().imgUserLogo.picture().path(), shown);
    }
    EXPECT_TRUE(unhandledErrors().empty());
}

TEST_F(ClockPanelTest, aStoredLogoThatHasGoneLeavesThePanelEmptyAndTheDeskRunning) {
    // -1 is how true is stored, the same value that the last test finds after a run.
    storeNumber(QStringLiteral("Logo Enabled"), -1);
    storeText(QStringLiteral("Logo Path"), workingFolder() + QStringLiteral("/gone.bmp"));
    RegSetInit(desk().desk());
    EXPECT_TRUE(desk().isLoaded());
    EXPECT_TRUE(layout().LogoEnabled);
    EXPECT_TRUE(desk().imgUserLogo.isVisible());
    // The panel still switches to the logo, only with nothing in it: a missing file does not turn
    // LogoEnabled off.
    EXPECT_TRUE(desk().imgUserLogo.picture().isEmpty());
    EXPECT_FALSE(endedWithCode().has_value());

    const QString logo = logoFile(QStringLiteral("logo.bmp"), true);
    storeText(QStringLiteral("Logo Path"), logo);
    // The next run's first attach, the one that reads the store.
    desk().state.session.StoredSettingsRead = false;
    RegSetInit(desk().desk());
    EXPECT_FALSE(desk().imgUserLogo.picture().isEmpty());
}

TEST_F(ClockPanelTest, theEndOfARunStoresTheLogoChoiceWhenTheUserSavesTheSettings) {
    // SetUp() has already loaded a desk; it is closed so that the server is running before the
    // desk that joins the show is loaded.
    closeDesk();
    startServer();
    loadDesk();
    connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"), AttachAs::Talent);
    const QString logo = logoFile(QStringLiteral("station.bmp"), true);
    answerOpen(logo);
    desk().mnuSetUserLogo.choose();
    // A later choice of a file that holds no picture is not what is stored.
    answerOpen(logoFile(QStringLiteral("broken.bmp"), false));
    desk().mnuSetUserLogo.choose();
    desk().mnuShowLogo.choose();
    // Closing asks a question, so the answer must be waiting before closeDesk().
    dialogs().answerMessageBox(forms::MsgBoxResult::Yes);
    closeDesk();
    EXPECT_EQ(storedNumber(QStringLiteral("Logo Enabled")), -1);
    EXPECT_EQ(storedText(QStringLiteral("Logo Path")), logo);
}

} // namespace
