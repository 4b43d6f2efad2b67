// The screener's buttons on a desk joined to a show on hubsim: each puts its
// request on the wire and hubsim's lines show what the server made of it;
// the line-number labels act as the buttons under them; the pressed and
// released pictures by role and studio state; a refused command while the
// link is down.

#include "tests/desk/lineboard/CallControlTest.h"

#include "desk/lineboard/LineButtons.h"
#include "desk/lineboard/StudioButtons.h"
#include "desk/session/ConnectionStates.h"
#include "desk/state/DeskState.h"

#include "platform/forms/App.h"
#include "platform/forms/MsgBox.h"

#include <QFileInfo>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

using desk_testing::AttachAs;
using Requests = std::vector<std::string>;

// Adds the reading of button pictures to the joined desk of the base class. A picture is compared
// by its file name, which is why the expected values end in .bmp.
class CallButtonsTest : public desk_testing::CallControlTest {
protected:
    // The file the control shows, under icons/.
    static QString pictureOf(const forms::Image& control) {
        // Both paths are made canonical before one is cut from the other, so links and dots in
        // either cannot spoil the match. For a picture file that does not exist canonicalFilePath
        // is empty, and so is the result.
        const QString icons =
            QFileInfo(forms::App::path() + QStringLiteral("/icons")).canonicalFilePath();
        return QFileInfo(control.picture().path()).canonicalFilePath().remove(icons + u'/');
    }

    // The picture while a mouse button is held on the control, then after it comes up.
    std::pair<QString, QString> picturesOfAClick(forms::Image& control,
                                                 Qt::MouseButton button = Qt::LeftButton) {
        QWidget* widget = control.widget();
        const QPoint middle = widget->rect().center();
        // Press and release are sent separately because the pressed picture can be read only
        // between the two. They use the same point, the middle of the widget, so the release still
        // lands on the control.
        QTest::mousePress(widget, button, Qt::NoModifier, middle);
        const QString pressed = pictureOf(control);
        QTest::mouseRelease(widget, button, Qt::NoModifier, middle);
        return {pressed, pictureOf(control)};
    }
};

TEST_F(CallButtonsTest, everyButtonPutsItsRequestOnTheWireAndTheServerActsOnIt) {
    join(AttachAs::Talent);
    useFourHybrids();
    frmScora& w = desk();
    // Buttons and captions count hybrids from 1, the wire counts them from 0: a click on
    // LineButtonCol3[4] sends LINE=4 COL_=2, and the row then reads hybrid=2. The line index is
    // the same in both.
    const struct {
        const char* what;
        std::vector<std::string> before; // control commands that set the scene
        std::function<void()> act;
        Requests sent;
        int line; // the hubsim row to read, -1 for the studio switches
        // Only the beginning of the row; whatever hubsim writes after it is not compared.
        std::string row;
    } cases[] = {
        {"answer a ringing call on hybrid 1",
         {"ring " + Show + " 2 555"},
         [&] { clickWithMouse(w.LineButtonCol1[2]); },
         {"PostLineButton SSN_=0 LINE=2 COL_=0"},
         2,
         "L2 OnAir hybrid=0"},
        {"the label over hybrid 2's button seizes a line",
         {},
         [&] { clickWithMouse(w.LineNum_2[3]); },
         {"PostLineButton SSN_=0 LINE=3 COL_=1"},
         3,
         "L3 OnAir hybrid=1"},
        {"hybrid 3",
         {"ring " + Show + " 4 556"},
         [&] { clickWithMouse(w.LineButtonCol3[4]); },
         {"PostLineButton SSN_=0 LINE=4 COL_=2"},
         4,
         "L4 OnAir hybrid=2"},
        {"the label over hybrid 4's button",
         {},
         [&] { clickWithMouse(w.LineNum_4[5]); },
         {"PostLineButton SSN_=0 LINE=5 COL_=3"},
         5,
         "L5 OnAir hybrid=3"},
        {"hold on hybrid 1",
         {},
         [&] { clickWithMouse(w.HoldButtCol1); },
         {"PostHoldButton SSN_=0 COL_=0"},
         2,
         "L2 Hold hybrid=-"},
        {"hold on hybrid 3",
         {},
         [&] { clickWithMouse(w.HoldButtCol3); },
         {"PostHoldButton SSN_=0 COL_=2"},
         4,
         "L4 Hold hybrid=-"},
        {"drop on hybrid 2",
         {},
         [&] { clickWithMouse(w.DropButtCol2); },
         {"PostDropButton SSN_=0 COL_=1"},
         3,
         "L3 Idle hybrid=-"},
        {"drop on hybrid 4",
         {},
         [&] { clickWithMouse(w.DropButtCol4); },
         {"PostDropButton SSN_=0 COL_=3"},
         5,
         "L5 Idle hybrid=-"},
        {"hold on hybrid 2",
         {"press " + Show + " Booth line 7 1"},
         [&] { clickWithMouse(w.HoldButtCol2); },
         {"PostHoldButton SSN_=0 COL_=1"},
         7,
         "L7 Hold hybrid=-"},
        {"drop on hybrid 1",
         {"press " + Show + " Booth line 7 0"},
         [&] { clickWithMouse(w.DropButtCol1); },
         {"PostDropButton SSN_=0 COL_=0"},
         7,
         "L7 Idle hybrid=-"},
        {"drop on hybrid 3",
         {"press " + Show + " Booth line 8 2"},
         [&] { clickWithMouse(w.DropButtCol3); },
         {"PostDropButton SSN_=0 COL_=2"},
         8,
         "L8 Idle hybrid=-"},
        {"hold on hybrid 4",
         {"press " + Show + " Booth line 9 3"},
         [&] { clickWithMouse(w.HoldButtCol4); },
         {"PostHoldButton SSN_=0 COL_=3"},
         9,
         "L9 Hold hybrid=-"},
        {"next marks the screened caller",
         {"press " + Show + " \"Desk A\" line 6 1", "press " + Show + " \"Desk A\" hold 1"},
         [&] { clickWithMouse(w.NextButton); },
         {"PostNextButton SSN_=0"},
         6,
         "L6 ReadyNext"},
        {"busy all",
         {},
         [&] { clickWithMouse(w.BusyAllButton); },
         {"PostBusyAllButton SSN_=0"},
         -1,
         "record=0 busyall=1 dump=0"},
        {"record",
         {},
         [&] { clickWithMouse(w.RecordButton); },
         {"PostRecordButton SSN_=0"},
         -1,
         "record=1 busyall=1 dump=0"},
        {"the delay dump held down",
         {},
         [&] {
             // Only the press, so that the row can be read with dump=1 while the button is still
             // down. The next case lets go, and must follow directly.
             QTest::mousePress(w.ProfaneButton.widget(), Qt::LeftButton, Qt::NoModifier,
                               w.ProfaneButton.widget()->rect().center());
         },
         {"PostDelayDumpButton SSN_=0 DOWN=1"},
         -1,
         "record=1 busyall=1 dump=1"},
        {"and let go",
         {},
         [&] {
             QTest::mouseRelease(w.ProfaneButton.widget(), Qt::LeftButton, Qt::NoModifier,
                                 w.ProfaneButton.widget()->rect().center());
         },
         {"PostDelayDumpButton SSN_=0 DOWN=0"},
         -1,
         "record=1 busyall=1 dump=0"},
        {"a right button on the delay dump holds it as well",
         {},
         [&] { clickWithMouse(w.ProfaneButton, Qt::RightButton); },
         {"PostDelayDumpButton SSN_=0 DOWN=1", "PostDelayDumpButton SSN_=0 DOWN=0"},
         -1,
         "record=1 busyall=1 dump=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& command : c.before)
            serverCommand(command);
        c.act();
        // This comes before the row is read: it waits for the end mark in the trace, so hubsim has
        // received the case's requests by the time it is asked for its lines.
        EXPECT_EQ(requestsReceived(), c.sent);
        const std::string row = c.line < 0 ? switchesRow() : lineRow(c.line);
        // rfind with position 0 can match only at the start of the row, which makes this a prefix
        // test.
        EXPECT_EQ(row.rfind(c.row, 0), 0u) << row;
    }
}

TEST_F(CallButtonsTest, aLabelClickIsTheButtonsClickAndMovesTheCursorToTheCallersName) {
    storeLogToFile();
    join(AttachAs::Station, QStringLiteral("Desk A"));
    frmScora& w = desk();
    // Any line but 2 would do; it shows that the click itself moves the selection to 2.
    w.state.lineBoard.SelectedLine = 7;

    const auto [pressed, released] = picturesOfAClick(w.LineButtonCol1[2]);
    EXPECT_EQ(pressed, QStringLiteral("green_but_2.bmp"));
    EXPECT_EQ(released, QStringLiteral("green_but_1.bmp"));
    QWidget* label = w.LineNum_1[2].widget();
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
    // The label stays as it is; the button under it shows the press.
    EXPECT_EQ(pictureOf(w.LineButtonCol1[2]), QStringLiteral("green_but_2.bmp"));
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());

    // One request from the button and an equal one from its label, with nothing added for the
    // label itself.
    EXPECT_EQ(requestsReceived(), (Requests{"PostLineButton SSN_=0 LINE=2 COL_=0",
                                            "PostLineButton SSN_=0 LINE=2 COL_=0"}));
    EXPECT_EQ(w.state.lineBoard.SelectedLine, 2);
    EXPECT_EQ(w.DataGrid.row(), 3);
    EXPECT_EQ(w.DataGrid.col(), 0);
    EXPECT_TRUE(w.DataGrid.hasFocus());
    EXPECT_EQ(
        logMessages().filter(QStringLiteral("Send To Dll - PostLineButton")),
        QStringList(2, QStringLiteral("Send To Dll - PostLineButton - Session=0,Line=2,Column=0")));

    // A click for a line beyond the show goes out as it is.
    LineButton_Click(w.desk(), w.dialForm(), 1, 13);
    // The arguments before are column, then line, the reverse of the order on the wire: 1, 13
    // becomes LINE=13 COL_=1.
    EXPECT_EQ(requestsReceived(), Requests{"PostLineButton SSN_=0 LINE=13 COL_=1"});
    // The selection takes the line over unchanged as well; it is not limited to the lines of the
    // show.
    EXPECT_EQ(w.state.lineBoard.SelectedLine, 13);
}

TEST_F(CallButtonsTest, theHoldPicturesOfHybrids2And4AreTheScreenedHoldsOnlyForAProducer) {
    // The station decides, not the way of joining alone: Desk A and Booth both join as Station,
    // yet only Desk A gets the screened hold pictures. The expected pair holds for hybrids 2 and
    // 4; hybrids 1 and 3 show the plain hold for all three roles.
    const struct {
        AttachAs attach;
        const char* station;
        const char* hold2Pressed;
        const char* hold2Released;
    } roles[] = {
        {AttachAs::Station, "Desk A", "scrhold_2.bmp", "scrhold_1.bmp"},
        {AttachAs::Station, "Booth", "holdbut_2.bmp", "holdbut_1.bmp"},
        {AttachAs::Talent, "", "holdbut_2.bmp", "holdbut_1.bmp"},
    };
    for (const auto& role : roles) {
        SCOPED_TRACE(role.station);
        join(role.attach, QString::fromLatin1(role.station));
        useFourHybrids();
        frmScora& w = desk();
        // Pressed first, released second, the order in which picturesOfAClick returns them.
        const std::pair<QString, QString> screened(QString::fromLatin1(role.hold2Pressed),
                                                   QString::fromLatin1(role.hold2Released));
        const std::pair<QString, QString> hold(QStringLiteral("holdbut_2.bmp"),
                                               QStringLiteral("holdbut_1.bmp"));
        EXPECT_EQ(picturesOfAClick(w.HoldButtCol1), hold);
        EXPECT_EQ(picturesOfAClick(w.HoldButtCol2), screened);
        EXPECT_EQ(picturesOfAClick(w.HoldButtCol3), hold);
        EXPECT_EQ(picturesOfAClick(w.HoldButtCol4), screened);
        EXPECT_EQ(picturesOfAClick(w.DropButtCol1),
                  std::make_pair(QStringLiteral("dropbut_2.bmp"), QStringLiteral("dropbut_1.bmp")));
        // The second drop button is hidden for Desk A and shown for the other two roles, which is
        // why the pictures of a drop are taken from the first.
        EXPECT_EQ(w.DropButtCol2.isVisible(), role.attach != AttachAs::Station ||
                                                  QString::fromLatin1(role.station) != "Desk A");
        // The result is dropped on purpose: the call reads this round's clicks out of the trace,
        // as this test is about pictures and not requests.
        requestsReceived();
        // join loads a desk only when none is loaded, so closing this one gives the next role a
        // new window.
        closeDesk();
    }
}

TEST_F(CallButtonsTest, studioPicturesFollowBusyAllAndTheRecordLampAtTheMomentOfThePress) {
    join(AttachAs::Talent);
    frmScora& w = desk();
    // A reference, so the values set in the loop reach the state the desk's own code reads.
    LineBoardState& board = w.state.lineBoard;
    // With busy all on, the pictures are numbered the other way round from the rest: 3 while
    // pressed and 4 when released.
    const struct {
        forms::Image& button;
        bool busyAllOn;
        bool recordLampLit;
        const char* pressed;
        const char* released;
    } cases[] = {
        {w.BusyAllButton, false, false, "busyall_2.bmp", "busyall_1.bmp"},
        {w.BusyAllButton, true, false, "busyall_3.bmp", "busyall_4.bmp"},
        {w.RecordButton, false, false, "record_2.bmp", "record_1.bmp"},
        {w.RecordButton, false, true, "record_4.bmp", "record_3.bmp"},
        {w.NextButton, false, false, "nextbut_2.bmp", "nextbut_1.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressed);
        // Both flags are set again right before each click, so a case does not depend on what an
        // earlier click or the server's answer to it left in the state.
        board.BusyAllOn = c.busyAllOn;
        board.RecordLampLit = c.recordLampLit;
        EXPECT_EQ(picturesOfAClick(c.button),
                  std::make_pair(QString::fromLatin1(c.pressed), QString::fromLatin1(c.released)));
    }
    // The delay dump shows only what the server reports, whichever mouse button.
    EXPECT_EQ(picturesOfAClick(w.ProfaneButton, Qt::RightButton),
              std::make_pair(QStringLiteral("profane_1.bmp"), QStringLiteral("profane_1.bmp")));
    // Busy all and record send the same request whether their flag is on or off; the flags change
    // the picture and not the command. The two dump requests at the end come from the press and
    // the release of the right button.
    EXPECT_EQ(
        requestsReceived(),
        (Requests{"PostBusyAllButton SSN_=0", "PostBusyAllButton SSN_=0", "PostRecordButton SSN_=0",
                  "PostRecordButton SSN_=0", "PostNextButton SSN_=0",
                  "PostDelayDumpButton SSN_=0 DOWN=1", "PostDelayDumpButton SSN_=0 DOWN=0"}));

    // Enabled by hand, since a disabled button would take no click and show no pressed picture.
    w.DialButton.setEnabled(true);
    EXPECT_EQ(picturesOfAClick(w.DialButton),
              std::make_pair(QStringLiteral("dial_2.bmp"), QStringLiteral("dial_1.bmp")));
    // Dial sends nothing: it opens the one dial pad.
    EXPECT_TRUE(w.dialForm().isVisible());
    clickWithMouse(w.DialButton);
    // Covers both clicks on Dial, since the trace was last read before the first of them.
    EXPECT_EQ(requestsReceived(), Requests{});
}

TEST_F(CallButtonsTest, passiveModeLeavesEveryButtonDeadToTheMouse) {
    join(AttachAs::Passive);
    frmScora& w = desk();
    // A selection that takes in line, hold, drop, studio and dial buttons. Each is clicked
    // although it is disabled, so the test covers the lack of any effect as well as the flag.
    for (forms::Image* button :
         {&w.LineButtonCol1[0], &w.LineButtonCol2[5], &w.HoldButtCol1, &w.DropButtCol2,
          &w.NextButton, &w.RecordButton, &w.BusyAllButton, &w.ProfaneButton, &w.DialButton}) {
        EXPECT_FALSE(button->isEnabled()) << button->name().toStdString();
        clickWithMouse(*button);
    }
    // The label is a control of its own that passes its click on to the button, so it is tried
    // separately.
    clickWithMouse(w.LineNum_1[0]);
    // Read once after all the clicks, so a request from any one of them would show up here.
    EXPECT_EQ(requestsReceived(), Requests{});
    EXPECT_EQ(pictureOf(w.LineButtonCol1[0]), QStringLiteral("green_but_1.bmp"));
}

// The desk is loaded but never joined to a show, so the buttons are worked with no connection
// behind them.
TEST_F(CallButtonsTest, aRefusedCommandSaysTheLinkIsDownEveryTimeAndChangesNothingElse) {
    storeLogToFile();
    loadDesk();
    frmScora& w = desk();
    w.show();
    // No join has enabled the buttons here, and a disabled one would ignore the click before a
    // command could be refused.
    EnableCallControls(w.desk());
    w.DataGrid.setRow(5);
    const QString caption = w.caption();
    const struct {
        const char* what;
        forms::Image& button;
        const char* logged;
    } cases[] = {
        {"line", w.LineButtonCol2[2], "PostLineButton - Session=0,Line=2,Column=1"},
        {"the same line again", w.LineButtonCol2[2], "PostLineButton - Session=0,Line=2,Column=1"},
        {"hold", w.HoldButtCol1, "PostHoldButton - Session=0,Column=0"},
        {"drop", w.DropButtCol2, "PostDropButton - Session=0,Column=1"},
        {"next", w.NextButton, "PostNextButton - Session=0"},
        {"record", w.RecordButton, "PostRecordButton - Session=0"},
        {"busy all", w.BusyAllButton, "PostBusyAllButton - Session=0"},
    };
    // linkDownBoxes counts over the whole test, so the expected number grows by one with each
    // case, the repeated line included, and stands at 7 after the loop.
    int boxes = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer is laid ready before the click, because the box opens while the click is
        // still being handled.
        dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
        clickWithMouse(c.button);
        EXPECT_EQ(linkDownBoxes(), ++boxes);
        EXPECT_EQ(dialogs().messageBoxes().back().icon, forms::MsgBoxIcon::Critical);
        // The attempt is logged even though it is refused, with the same prefix as a command that
        // goes out.
        EXPECT_EQ(logMessages().last(), QStringLiteral("Send To Dll - ") + c.logged);
    }
    // Press and release of the delay dump are each refused and reported.
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
    // The second answer is for the release: one click on this button raises two boxes, which
    // brings the count from 7 to 9.
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
    clickWithMouse(w.ProfaneButton);
    EXPECT_EQ(linkDownBoxes(), boxes + 2);

    EXPECT_EQ(w.state.lineBoard.SelectedLine, 2);
    EXPECT_EQ(w.DataGrid.row(), 5);
    EXPECT_EQ(w.StatusIcon.toolTipText(), QStringLiteral("Not Connected To a Server!"));
    EXPECT_EQ(pictureOf(w.StatusIcon), QStringLiteral("NetOff.bmp"));
    EXPECT_EQ(w.caption(), caption);
    // The button stays enabled, so the screener can try again.
    EXPECT_TRUE(w.LineButtonCol2[2].isEnabled());
}

} // namespace
