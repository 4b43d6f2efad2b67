// The main window's shortcuts on a desk joined to a show on hubsim: the
// function keys and Ctrl letters put the buttons' requests on the wire and
// hubsim's lines show what the server made of them; passive mode keeps only
// Ctrl+Q; the delay dump is pressed once per hold of Ctrl+P and always let go.

#include "tests/desk/lineboard/CallControlTest.h"

#include "desk/callerdata/CallerGridFields.h"
#include "desk/session/ConnectionStates.h"
#include "desk/state/DeskState.h"

#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using desk_testing::AttachAs;
using Requests = std::vector<std::string>;

class KeyboardShortcutsTest : public desk_testing::CallControlTest {
protected:
    static Qt::Key functionKey(int n) { return static_cast<Qt::Key>(Qt::Key_F1 + n - 1); }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyPress(desk().window(), key, modifiers);
    }
    void release(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyRelease(desk().window(), key, modifiers);
    }
    // A key as the window system delivers it: to the main window, stamped.
    void windowSystemKey(QEvent::Type type, Qt::Key key, quint64 stamp) {
        QKeyEvent event(type, key, Qt::NoModifier);
        event.setTimestamp(stamp);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QCoreApplication::instance()->notify(desk().window()->windowHandle(), &event);
    }
    // A left click as the window system delivers it, handled at once: no
    // event loop runs, so nothing the server sends comes in between.
    void windowSystemClick(QPoint at, int stamp) {
        QWindow* window = desk().window()->windowHandle();
        const QPointF global = window->mapToGlobal(QPointF(at));
        qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, stamp);
        qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, stamp + 1);
    }
    // What a key held down sends again and again.
    void repeatCtrlP() {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier, QStringLiteral("\x10"),
                         true);
        QCoreApplication::sendEvent(desk().window(), &repeat);
    }
    // The key codes that reach the chat entry box's KeyUp, which has the focus.
    std::vector<int> keyUpsOfTheChatBox(const std::function<void()>& typing) {
        std::vector<int> seen;
        desk().txtChatSend.keyUp = [&seen](int& KeyCode, int) {
            seen.push_back(KeyCode);
        };
        typing();
        desk().txtChatSend.keyUp = forms::Event<int&, int>::Handler();
        return seen;
    }
};

TEST_F(KeyboardShortcutsTest, functionKeysPressTheLineButtonsOfHybrid1AndWithShiftOfHybrid2) {
    join(AttachAs::Talent);
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const int line = n - 1;
        serverCommand("ring " + Show + " " + std::to_string(line) + " 55" + std::to_string(n));
        typeKey(functionKey(n));
        EXPECT_EQ(requestsReceived(),
                  Requests{"PostLineButton SSN_=0 LINE=" + std::to_string(line) + " COL_=0"});
        EXPECT_EQ(lineRow(line).rfind("L" + std::to_string(line) + " OnAir hybrid=0", 0), 0u);
    }
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const int line = n - 1;
        typeKey(functionKey(n), Qt::ShiftModifier);
        EXPECT_EQ(requestsReceived(),
                  Requests{"PostLineButton SSN_=0 LINE=" + std::to_string(line) + " COL_=1"});
        EXPECT_EQ(lineRow(line).rfind("L" + std::to_string(line) + " OnAir hybrid=1", 0), 0u);
    }
    // Any shift state with Alt is hybrid 1's too; Ctrl and Ctrl+Shift make no line key.
    typeKey(Qt::Key_F3, Qt::AltModifier | Qt::ShiftModifier);
    typeKey(Qt::Key_F3, Qt::ControlModifier);
    typeKey(Qt::Key_F3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(requestsReceived(), Requests{"PostLineButton SSN_=0 LINE=2 COL_=0"});
    EXPECT_EQ(desk().state.lineBoard.SelectedLine, 2);
}

TEST_F(KeyboardShortcutsTest, f10IsKeptFromTheFocusedControlEvenWithoutItsLine) {
    loadDesk();
    desk().show();
    desk().txtChatSend.setEnabled(true);
    desk().txtChatSend.setFocus();
    QWidget* chat = desk().txtChatSend.widget();
    // No show joined: no line has a key.
    const std::vector<int> seen = keyUpsOfTheChatBox([&] {
        typeKey(Qt::Key_F12, Qt::NoModifier, chat);
        typeKey(Qt::Key_F10, Qt::NoModifier, chat);
        typeKey(Qt::Key_F10, Qt::ShiftModifier, chat);
    });
    EXPECT_EQ(seen, (std::vector<int>{123, 16}));
    EXPECT_TRUE(dialogs().messageBoxes().empty());
}

TEST_F(KeyboardShortcutsTest, ctrlLettersPressTheHoldDropNextAndStudioButtonsAndMoveTheFocus) {
    join(AttachAs::Talent);
    frmScora& w = desk();
    const struct {
        const char* what;
        std::vector<std::string> before;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Requests sent;
        int line; // hubsim's row to read: a line, -1 the switches, -2 none
        std::string row;
    } cases[] = {
        {"Ctrl+H holds on hybrid 1",
         {"press " + Show + " Booth line 0 0"},
         Qt::Key_H,
         Qt::ControlModifier,
         {"PostHoldButton SSN_=0 COL_=0"},
         0,
         "L0 Hold hybrid=-"},
        {"Ctrl+D drops on hybrid 1",
         {"press " + Show + " Booth line 1 0"},
         Qt::Key_D,
         Qt::ControlModifier,
         {"PostDropButton SSN_=0 COL_=0"},
         1,
         "L1 Idle hybrid=-"},
        {"Ctrl+Shift+H holds on hybrid 2",
         {"press " + Show + " Booth line 2 1"},
         Qt::Key_H,
         Qt::ControlModifier | Qt::ShiftModifier,
         {"PostHoldButton SSN_=0 COL_=1"},
         2,
         "L2 Hold hybrid=-"},
        {"Ctrl+Shift+D drops on hybrid 2",
         {"press " + Show + " Booth line 3 1"},
         Qt::Key_D,
         Qt::ControlModifier | Qt::ShiftModifier,
         {"PostDropButton SSN_=0 COL_=1"},
         3,
         "L3 Idle hybrid=-"},
        {"Ctrl+N marks the screened caller next",
         {"press " + Show + " \"Desk A\" line 4 1", "press " + Show + " \"Desk A\" hold 1"},
         Qt::Key_N,
         Qt::ControlModifier,
         {"PostNextButton SSN_=0"},
         4,
         "L4 ReadyNext"},
        {"Ctrl+S is no screened hold where hybrid 2 has a drop button",
         {"press " + Show + " Booth line 5 1"},
         Qt::Key_S,
         Qt::ControlModifier,
         {},
         5,
         "L5 OnAir hybrid=1"},
        {"Ctrl+R",
         {},
         Qt::Key_R,
         Qt::ControlModifier,
         {"PostRecordButton SSN_=0"},
         -1,
         "record=1 busyall=0 dump=0"},
        {"Ctrl+B",
         {},
         Qt::Key_B,
         Qt::ControlModifier,
         {"PostBusyAllButton SSN_=0"},
         -1,
         "record=1 busyall=1 dump=0"},
        {"Ctrl+P presses the delay dump and lets it go",
         {},
         Qt::Key_P,
         Qt::ControlModifier,
         {"PostDelayDumpButton SSN_=0 DOWN=1", "PostDelayDumpButton SSN_=0 DOWN=0"},
         -1,
         "record=1 busyall=1 dump=0"},
        {"Ctrl+L while Dial is disabled", {}, Qt::Key_L, Qt::ControlModifier, {}, -2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& command : c.before)
            serverCommand(command);
        typeKey(c.key, c.modifiers);
        EXPECT_EQ(requestsReceived(), c.sent);
        if (c.line == -2)
            continue;
        const std::string row = c.line < 0 ? switchesRow() : lineRow(c.line);
        EXPECT_EQ(row.rfind(c.row, 0), 0u) << row;
    }
    EXPECT_FALSE(w.dialForm().isLoaded());
    w.DialButton.setEnabled(true);
    typeKey(Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(w.dialForm().isVisible());
    w.dialForm().unload();

    // The focus: the second line's name cell, the chat history, the user's name.
    typeKey(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(w.DataGrid.row(), 2);
    EXPECT_EQ(w.DataGrid.col(), 0);
    EXPECT_TRUE(w.DataGrid.hasFocus());
    typeKey(Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(w.MessageWindow.hasFocus());
    typeKey(Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(w.UserText.hasFocus());
    w.MessageWindow.setText(QStringLiteral("Hello"));
    typeKey(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(w.MessageWindow.text().isEmpty());
    EXPECT_EQ(requestsReceived(), Requests{});
}

TEST_F(KeyboardShortcutsTest, ctrlSPutsTheCallerOnScreenedHoldForAProducer) {
    join(AttachAs::Station, QStringLiteral("Desk A"));
    typeKey(Qt::Key_F5, Qt::ShiftModifier);
    typeKey(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(requestsReceived(),
              (Requests{"PostLineButton SSN_=0 LINE=4 COL_=1", "PostHoldButton SSN_=0 COL_=1"}));
    EXPECT_EQ(lineRow(4).rfind("L4 ReadyHold", 0), 0u) << lineRow(4);
}

TEST_F(KeyboardShortcutsTest, passiveModeKeepsOnlyCtrlQ) {
    join(AttachAs::Passive);
    frmScora& w = desk();
    serverCommand("ring " + Show + " 0 555");
    w.MessageWindow.setText(QStringLiteral("Hello"));
    w.state.callerData.ChatLineCount = 50;
    QWidget* chat = w.txtChatSend.widget();
    w.txtChatSend.setFocus();
    const std::vector<int> seen = keyUpsOfTheChatBox([&] {
        typeKey(Qt::Key_F1, Qt::NoModifier, chat);
        typeKey(Qt::Key_F10, Qt::NoModifier, chat);
        typeKey(Qt::Key_F1, Qt::ShiftModifier, chat);
        typeKey(Qt::Key_D, Qt::ControlModifier, chat);
        typeKey(Qt::Key_P, Qt::ControlModifier, chat);
        typeKey(Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier, chat);
        typeKey(Qt::Key_Q, Qt::ControlModifier, chat);
    });
    EXPECT_EQ(requestsReceived(), Requests{});
    EXPECT_EQ(lineRow(0).rfind("L0 Ringing", 0), 0u) << lineRow(0);
    EXPECT_TRUE(w.MessageWindow.text().isEmpty());
    EXPECT_EQ(w.state.callerData.ChatLineCount, 0) << "the history counts again from its start";
    // Every key but Ctrl+Q reaches the box (the modifiers' own releases included).
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 'Q'), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 121), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 'D'), 1);
}

TEST_F(KeyboardShortcutsTest, shortcutsPressDisabledButtonsAndARefusalIsReported) {
    loadDesk();
    frmScora& w = desk();
    w.show();
    EXPECT_FALSE(w.RecordButton.isEnabled());
    EXPECT_FALSE(w.MessageWindow.isEnabled());
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
    typeKey(Qt::Key_R, Qt::ControlModifier);
    typeKey(Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(linkDownBoxes(), 2);
    // Nothing to focus before attaching, and the desk goes on.
    typeKey(Qt::Key_M, Qt::ControlModifier);
    typeKey(Qt::Key_U, Qt::ControlModifier);
    EXPECT_FALSE(w.MessageWindow.hasFocus());
    EXPECT_TRUE(unhandledErrors().empty());
}

// The delay dump is held on the Hubline for exactly as long as P is, whatever
// the key's repeats, the order the keys come up in, or where the keyboard goes.
TEST_F(KeyboardShortcutsTest, theDelayDumpIsPressedOncePerHoldAndAlwaysLetGo) {
    join(AttachAs::Talent);
    const Requests pressed{"PostDelayDumpButton SSN_=0 DOWN=1"};
    const Requests letGo{"PostDelayDumpButton SSN_=0 DOWN=0"};

    // Held with the key's repeats.
    press(Qt::Key_Control);
    press(Qt::Key_P, Qt::ControlModifier);
    for (int repeat = 0; repeat < 3; ++repeat)
        repeatCtrlP();
    EXPECT_EQ(requestsReceived(), pressed);
    EXPECT_EQ(switchesRow().rfind("record=0 busyall=0 dump=1", 0), 0u) << switchesRow();
    release(Qt::Key_P, Qt::ControlModifier);
    release(Qt::Key_Control);
    EXPECT_EQ(requestsReceived(), letGo);

    // Ctrl let go before P.
    press(Qt::Key_Control);
    press(Qt::Key_P, Qt::ControlModifier);
    release(Qt::Key_Control);
    EXPECT_EQ(requestsReceived(), pressed);
    release(Qt::Key_P);
    EXPECT_EQ(requestsReceived(), letGo);
    EXPECT_EQ(switchesRow().rfind("record=0 busyall=0 dump=0", 0), 0u) << switchesRow();

    // Another window takes the keyboard while P is down; P comes up there.
    ASSERT_TRUE(pumpUntil([&] { return desk().window()->isActiveWindow(); }));
    press(Qt::Key_Control);
    press(Qt::Key_P, Qt::ControlModifier);
    desk().dialForm().show();
    ASSERT_TRUE(pumpUntil([&] { return !desk().window()->isActiveWindow(); }));
    EXPECT_EQ(requestsReceived(), (Requests{pressed[0], letGo[0]}));
    EXPECT_EQ(switchesRow().rfind("record=0 busyall=0 dump=0", 0), 0u) << switchesRow();
    release(Qt::Key_P, Qt::ControlModifier);
    release(Qt::Key_Control);
    EXPECT_EQ(requestsReceived(), Requests{});
}

// F3 acts when it comes up, and puts the keyboard on line 2's name; a click
// into another cell right after it, before the key-up could be told from a
// repeat's, goes after it and keeps the keyboard where the screener clicked.
TEST_F(KeyboardShortcutsTest, aClickRightAfterF3LeavesTheKeyboardWhereItClicked) {
    join(AttachAs::Talent);
    serverCommand("ring " + Show + " 2 5550142");
    ASSERT_TRUE(pumpUntil([&] { return desk().window()->isActiveWindow(); }));
    forms::FlexGrid& grid = desk().DataGrid;
    const int comments = grid.colIndex(CallerFieldKey(CallerField::Comments));
    const double twips = forms::Screen::twipsPerPixelX();
    const QPoint inGrid(
        static_cast<int>((grid.cell(forms::CellProperty::Left, 5, comments).toDouble() + 30) /
                         twips),
        static_cast<int>((grid.cell(forms::CellProperty::Top, 5, comments).toDouble() + 30) /
                         twips));

    windowSystemKey(QEvent::KeyPress, Qt::Key_F3, 5000);
    windowSystemKey(QEvent::KeyRelease, Qt::Key_F3, 5090);
    windowSystemClick(grid.widget()->mapTo(desk().window(), inGrid), 5100);
    // Looked at before any event is handled: the line's going on air, which
    // puts a talent's keyboard on its name, is the server's to time. F3 has
    // selected its line and put the keyboard on it, and the click came after.
    EXPECT_EQ(desk().state.lineBoard.SelectedLine, 2);
    EXPECT_EQ(std::make_pair(grid.row(), grid.col()), std::make_pair(5, comments));
    EXPECT_TRUE(grid.widget()->hasFocus());
    EXPECT_EQ(requestsReceived(), Requests{"PostLineButton SSN_=0 LINE=2 COL_=0"});
}

} // namespace
