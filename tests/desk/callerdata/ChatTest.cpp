// The chat between desks: the line a desk posts and its echo, the lines it
// receives, urgent lines, the history's 50 lines and the key cap; and that no
// chat line from another desk, however it is made, breaks the history or ends
// the desk.

#include "tests/desk/callerdata/CallerDataTest.h"

#include "desk/callerdata/Chat.h"
#include "desk/session/ConnectionStates.h"

#include "platform/forms/Color.h"
#include "platform/forms/MsgBox.h"

namespace {

using callerdata_testing::CallerDataTest;

// Five bytes stand between a sender's name and the body: 0x02, '0', 0x02, '0', 0x03. The literal
// is split because a hex escape takes in the hex digits after it, so "\x020" would be one escape,
// not 0x02 and a zero.
const std::string Separators = std::string("\x02") + "0\x02" + "0\x03";

class ChatTest : public CallerDataTest {
protected:
    void SetUp() override {
        CallerDataTest::SetUp();
        joinWithOtherDesk();
        desk().lineStyles().setLineForeColor(0, NormalColour);
    }

    static constexpr forms::OleColor NormalColour = 0x800000; // RGB(0, 0, 128)

    forms::RichTextBox& history() { return desk().MessageWindow; }
    // A reference into the desk's state, so each call reads the count as it is now.
    int& lineCount() { return desk().state.callerData.ChatLineCount; }

    // The screener types the message (and the user name) and presses Enter.
    void send(const QString& message, const QString& user = QStringLiteral("alice")) {
        desk().UserText.setText(user);
        desk().txtChatSend.setText(message);
        // The message goes out through the key handler, as 13 is Enter; setting the text alone
        // posts nothing.
        press(13);
    }
    // One key into the entry box; whether it went in.
    bool press(int key) {
        // The handler gets the key by reference and swallows it by setting it to 0, which is what
        // the return value reports.
        int ascii = key;
        desk().txtChatSend.keyPress.raise(0, ascii);
        return ascii != 0;
    }

    struct LineStyle {
        bool bold;
        forms::OleColor colour;
    };
    // The style of the history's line (from 0).
    LineStyle styleOfLine(int line) {
        const QString text = history().text();
        int start = 0;
        for (int i = 0; i < line; ++i)
            start = static_cast<int>(text.indexOf(QStringLiteral("\r\n"), start)) + 2;
        // Style can only be read from a selection, so this moves the history's caret; check
        // selStart() before calling it.
        history().setSelStart(start);
        history().setSelLength(1);
        return {history().selBold(), history().selColor()};
    }
};

TEST_F(ChatTest, enterPostsTheChatLineAndEchoesItWithTheUsersName) {
    send(QStringLiteral("hello"));
    send(QString());
    // In a posted text T4 is the message type and L0 the line. An empty message is posted and
    // echoed like any other.
    EXPECT_EQ(postedToOther(), (std::vector<std::string>{"21 T4 L0 'alice" + Separators + "hello'",
                                                         "21 T4 L0 'alice" + Separators + "'"}));
    EXPECT_EQ(history().text(), QStringLiteral("alice > hello\r\nalice > \r\n"));
    EXPECT_EQ(lineCount(), 2);
    EXPECT_TRUE(desk().txtChatSend.text().isEmpty());
    // Before the last character: a caret between CR and LF stands before the line end.
    EXPECT_EQ(history().selStart(), history().text().size() - 2);
    // Comes after the caret check above, because styleOfLine() moves the selection.
    const LineStyle normal = styleOfLine(0);
    EXPECT_FALSE(normal.bold);
    EXPECT_EQ(normal.colour, NormalColour);
    const QStringList log = logLines();
    EXPECT_TRUE(log.contains(QStringLiteral("Chat Window Edited - \"hello\"")));
    // filter() finds the text anywhere within a log line, while contains() above wants an entire
    // line to be equal.
    EXPECT_FALSE(log.filter(QStringLiteral("Send To Dll - PostText - "
                                           "Session=0,TextType=Message,Line=0,Text=alice\x02"
                                           "0\x02"
                                           "0\x03hello"))
                     .isEmpty());
}

TEST_F(ChatTest, receivedLinesShowTheSenderAndUrgentOnesBoldRedWithoutTheirTag) {
    // Only a leading <U> turns into the URGENT!!! mark. Another tag, or one without its closing
    // bracket, stays in the text and leaves the style normal.
    const struct {
        const char* body;
        const char* shown;
        bool urgent;
    } cases[] = {
        {"plain", "bob smith> plain\r\n", false},
        {"<U>fire", "bob smith> URGENT!!! fire\r\n", true},
        {"<x>as sent", "bob smith> <x>as sent\r\n", false},
        {"<no end", "bob smith> <no end\r\n", false},
    };
    QString expected;
    for (const auto& c : cases) {
        chatFromOther(c.body);
        expected += QString::fromLatin1(c.shown);
    }
    // The lines come from the other desk, so the history is read only once they have arrived.
    syncWithOther();
    EXPECT_EQ(history().text(), expected);
    for (int line = 0; line < 4; ++line) {
        SCOPED_TRACE(line);
        const LineStyle style = styleOfLine(line);
        EXPECT_EQ(style.bold, cases[line].urgent);
        EXPECT_EQ(style.colour, cases[line].urgent ? forms::RGB(255, 0, 0) : NormalColour);
    }
    // An urgent line sent keeps its tag in the echo.
    send(QStringLiteral("<u>now"));
    EXPECT_TRUE(history().text().endsWith(QStringLiteral("alice > <u>now\r\n")));
    EXPECT_TRUE(styleOfLine(4).bold);
}

TEST_F(ChatTest, theHistoryKeepsItsLastFiftyLinesWhetherReceivedOrSent) {
    for (int n = 1; n <= 51; ++n)
        chatFromOther("line " + std::to_string(n));
    syncWithOther();
    EXPECT_EQ(lineCount(), 50);
    EXPECT_EQ(history().text().count(QStringLiteral("\r\n")), 50);
    EXPECT_TRUE(history().text().startsWith(QStringLiteral("bob smith> line 2\r\n")));
    send(QStringLiteral("mine"));
    EXPECT_EQ(lineCount(), 50);
    EXPECT_TRUE(history().text().startsWith(QStringLiteral("bob smith> line 3\r\n")));

    // Emptied by leaving the show, it takes 50 lines again before it cuts.
    ClearShowState(desk().desk());
    // The count must go back to 0 together with the text. A count left at 50 would cut the first
    // new line at once.
    EXPECT_EQ(lineCount(), 0);
    desk().MessageWindow.setEnabled(true);
    // Exactly 50 lines, so "again 1" must still be there.
    for (int n = 1; n <= 50; ++n)
        chatFromOther("again " + std::to_string(n));
    syncWithOther();
    EXPECT_TRUE(history().text().startsWith(QStringLiteral("bob smith> again 1\r\n")));
}

// A received line is dropped, not kept for later: it raises no count, and after the send the
// history holds the echo alone.
TEST_F(ChatTest, aDisabledHistoryShowsNothingButTheEchoOfASentLine) {
    history().setEnabled(false);
    chatFromOther("unseen");
    syncWithOther();
    EXPECT_TRUE(history().text().isEmpty());
    EXPECT_EQ(lineCount(), 0);
    send(QStringLiteral("seen"));
    EXPECT_EQ(history().text(), QStringLiteral("alice > seen\r\n"));
}

// The cap counts keys pressed, not characters in the box. Enter still works at the cap, and the
// send starts the count again.
TEST_F(ChatTest, theKeyAfterTheTwoHundredFiftySixthIsSwallowedUntilTheNextSend) {
    for (int n = 0; n < 256; ++n)
        ASSERT_TRUE(press('a')) << n;
    EXPECT_FALSE(press('a'));
    // Backspace (8) is swallowed at the cap like a letter.
    EXPECT_FALSE(press(8));
    send(QStringLiteral("long"));
    EXPECT_TRUE(press('a'));
}

TEST_F(ChatTest, aKeyTypedIntoTheHistoryGoesToTheEndOfTheEntryBox) {
    // The desk is shown because the test checks which control has the focus.
    desk().show();
    desk().txtChatSend.setText(QStringLiteral("hel"));
    int ascii = 'p';
    history().keyPress.raise(0, ascii);
    // Zero keeps the key out of the history itself; the handler has put it into the entry box
    // instead.
    EXPECT_EQ(ascii, 0);
    EXPECT_EQ(desk().txtChatSend.text(), QStringLiteral("help"));
    EXPECT_TRUE(desk().txtChatSend.hasFocus());
    EXPECT_EQ(desk().txtChatSend.selStart(), 4);
    // A key passed on from the history does not count towards the 256.
    EXPECT_EQ(desk().state.callerData.ChatKeyCount, 0);
}

TEST_F(ChatTest, theUserNameBoxNamesTheSenderAndTakesNoControlCharacters) {
    // Setting the text is enough to change the session's user name; no key or send is needed.
    desk().UserText.setText(QStringLiteral("carol"));
    EXPECT_EQ(desk().state.session.UserName, QStringLiteral("carol"));
    for (int key : {1, 13, 27}) {
        int ascii = key;
        desk().UserText.keyPress.raise(0, ascii);
        EXPECT_EQ(ascii, 0) << key;
    }
    // Backspace is a control character too, but it must pass or the name could not be corrected.
    int backspace = 8;
    desk().UserText.keyPress.raise(0, backspace);
    EXPECT_EQ(backspace, 8);
}

TEST_F(ChatTest, aTextThatIsNoChatLineIsLoggedAndIgnored) {
    // Each text lacks part of the form name, 0x02, number, 0x02, number, 0x03, body, or has the
    // separators out of order.
    const char* const broken[] = {
        "no separators at all",
        "bob\x02",
        "bob\x02"
        "0\x02"
        "0 but no body separator",
        "bob\x03"
        "0\x02"
        "0\x02 separators in the wrong order",
    };
    for (const char* text : broken)
        postFromOther(4, 0, text);
    // Numbers too large for 32 bits are not read at all.
    postFromOther(4, 0,
                  "bob\x02"
                  "99999999999999999999\x02-99999999999999999999\x03"
                  "big");
    syncWithOther();
    EXPECT_TRUE(unhandledErrors().empty());
    // The line with the huge numbers still shows its name and body, and the four broken texts
    // leave neither text nor count behind.
    EXPECT_EQ(history().text(), QStringLiteral("bob> big\r\n"));
    EXPECT_EQ(lineCount(), 1);
    // The log takes the text as it was received, even though the chat then ignores it.
    EXPECT_TRUE(logLines().contains(QStringLiteral(
        "Received From Dll - Text - Session=0,Line=0,TextType=Message,Text=no separators at all")));
}

TEST_F(ChatTest, lineBreaksAndControlCharactersNeverBreakAHistoryLine) {
    // Each CR, LF or control character becomes one blank, so "one\r\ntwo" shows two blanks. With
    // breaks left in, 60 such lines would give more line ends than the 50 counted. "five" is a
    // literal of its own because its f would join the \x01 escape.
    for (int n = 0; n < 60; ++n)
        chatFromOther("one\r\ntwo\rthree\nfour\x01"
                      "five");
    // The breaks are in the sender's name this time, which needs the same treatment as the body.
    postFromOther(4, 0,
                  "ev\r\nil\x02"
                  "0\x02"
                  "0\x03x");
    syncWithOther();
    EXPECT_EQ(lineCount(), 50);
    EXPECT_EQ(history().text().count(QStringLiteral("\r\n")), 50);
    EXPECT_TRUE(
        history().text().startsWith(QStringLiteral("bob smith> one  two three four five\r\n")));
    EXPECT_TRUE(history().text().endsWith(QStringLiteral("ev  il> x\r\n")));

    // A name holding the separators or a NUL is sent without them, and echoed with blanks.
    send(QStringLiteral("hi\r\nthere"), QString::fromUtf8("al\x02i\0ce", 7));
    // The name is built with its length, 7, since the NUL would end it early. The post carries
    // "alice" and the body's line break unchanged; only the echo puts blanks in their place.
    EXPECT_EQ(postedToOther(),
              std::vector<std::string>{"21 T4 L0 'alice" + Separators + "hi\r\nthere'"});
    EXPECT_TRUE(history().text().endsWith(QStringLiteral("al i ce > hi  there\r\n")));
    EXPECT_EQ(history().text().count(QStringLiteral("\r\n")), 50);
}

TEST_F(ChatTest, aRefusedChatLineIsReportedAndStaysInTheEntryBox) {
    desk().Scora().Disconnect(QStringLiteral("Disconnect"));
    // The answer is set up before the send, because the message box opens while the key is being
    // handled.
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
    send(QStringLiteral("are you there?"));
    EXPECT_TRUE(unhandledErrors().empty());
    ASSERT_EQ(dialogs().messageBoxes().size(), 1u);
    EXPECT_EQ(dialogs().messageBoxes()[0].prompt, QStringLiteral("Link to server is down!"));
    // The text stays so that the screener can send it again, and no echo claims that it went out.
    EXPECT_EQ(desk().txtChatSend.text(), QStringLiteral("are you there?"));
    EXPECT_TRUE(history().text().isEmpty());
}

} // namespace
