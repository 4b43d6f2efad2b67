// The Spanish and German builds of the desk on an X server (Xvfb), typed into
// as a screener types: keys through the window system's test extension,
// national letters on keys of their own, the é as a dead acute and an e. What
// hubsim receives is compared letter for letter with what was typed, in the
// ANSI code page the desk's texts travel in. Skipped where the tests do not
// run on X.

#include "tests/desk/fixture/DeskProgram.h"
#include "tests/desk/lineboard/ProgramKeyboardTest.h"

#include "platform/win32/CodePage.h"


#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::u16string Text = u"Pe\u00F1a #5 M\u00FCller, 100% & (a) !b @ * \u00DF \u00E9";
// The user-name box takes 30 characters.
const std::u16string Name = u"Pe\u00F1a #5 M\u00FCller @*\u00DF \u00E9";

// The keys that type the text: a Latin-1 character is its own key symbol,
// and an e with an acute accent is the dead acute followed by an e.
std::u32string keysOf(const std::u16string& text) {
    std::u32string keys;
    for (const char16_t character : text) {
        if (character == u'\u00E9')
            keys += {keysym::DeadAcute, U'e'};
        else
            keys += character;
    }
    return keys;
}

// A text as hubsim's trace writes it: its ANSI bytes, those outside printable
// ASCII as \xNN.
std::string traced(const std::u16string& text) {
    std::string result;
    for (const char c : win32::wideToAnsi(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
            result += c;
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", byte);
        result += hex;
    }
    return result;
}

class ProgramTypingTest : public desk_testing::ProgramKeyboardTest {
protected:
    void SetUp() override {
        ProgramKeyboardTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        storeShowToJoinAtStart(QStringLiteral("Booth"));
        serverCommand("trace on");
    }

    void ctrl(std::uint32_t letter) {
        keyboard.down(keysym::Control);
        keyboard.press(letter);
        keyboard.up(keysym::Control);
    }
    bool hubsimReceived(const std::vector<std::string>& fragments) {
        return CallControlTest::hubsimReceived(fragments, seen);
    }

    void typeIntoEveryBox(const char* program, const std::string& dialPadCaption) {
        desk_testing::DeskProgram desk(program);
        ASSERT_TRUE(desk.isRunning());
        const std::string attached = "Callwright 3.5  -  Morning Talk : HOST1 : Booth";
        ASSERT_TRUE(
            pumpUntil([&] { return keyboard.focusedWindowTitle().rfind(attached, 0) == 0; }, 60s))
            << "the attached window never had the keyboard: " << keyboard.focusedWindowTitle();

        // The desk announces itself in the chat when it has joined, and goes
        // on settling its grid for a moment: the full update of the lines
        // that follows clears the cells of every idle line, with an edit in
        // progress on them. Typing waits until the desk is quiet.
        ASSERT_TRUE(hubsimReceived({"PostText", "TTYP=4"})) << seen;
        ASSERT_TRUE(deskFallsQuiet());

        // Line 1's name cell of the caller grid.
        ctrl('f');
        keyboard.type(keysOf(Text));
        keyboard.press(keysym::Return);
        EXPECT_TRUE(hubsimReceived({"PostText", "\"" + traced(Text) + "\""}))
            << "the name cell's text; received:\n"
            << seen;

        // The user-name box: its text replaced by the typed one.
        ctrl('u');
        keyboard.press(keysym::Home);
        keyboard.down(keysym::Shift);
        keyboard.press(keysym::End);
        keyboard.up(keysym::Shift);
        keyboard.type(keysOf(Name));

        // The chat: the history box hands the keys on to the entry box.
        ctrl('m');
        keyboard.type(keysOf(Text));
        keyboard.press(keysym::Return);
        EXPECT_TRUE(hubsimReceived({"PostText", "\"" + traced(Name), traced(Text) + "\""}))
            << "the chat line with its sender; received:\n"
            << seen;

        // The dial pad, opened with Ctrl+L while a line is on air: a typed *
        // and # go out as dial keys.
        serverCommand("ring " + Show + " 2 5550142");
        keyboard.press(keysym::F3);
        ASSERT_TRUE(pumpUntil([&] { return lineRow(2).rfind("L2 OnAir", 0) == 0; }, 20s))
            << lineRow(2);
        // Ctrl+L opens the pad once the desk has heard of the line on air.
        const auto padHasKeyboard = [&] {
            return keyboard.focusedWindowTitle() == dialPadCaption;
        };
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!padHasKeyboard() && std::chrono::steady_clock::now() < deadline) {
            ctrl('l');
            pumpUntil(padHasKeyboard, 1s);
        }
        ASSERT_TRUE(padHasKeyboard())
            << "the dial pad never had the keyboard: " << keyboard.focusedWindowTitle();
        keyboard.type(U"*#");
        EXPECT_TRUE(hubsimReceived({"PostDialKey SSN_=0 KEY_=42"})) << seen;
        EXPECT_TRUE(hubsimReceived({"PostDialKey SSN_=0 KEY_=35"})) << seen;

        desk.stop();
    }

    // The requests of the kinds looked for, for the failure messages.
    std::string seen;
};

TEST_F(ProgramTypingTest, theSpanishBuildSendsEveryCharacterAsTyped) {
    typeIntoEveryBox(SCORA_SP_PROGRAM, "Marcar");
}

TEST_F(ProgramTypingTest, theGermanBuildSendsEveryCharacterAsTyped) {
    // The window title as the X server holds it, in Latin-1.
    typeIntoEveryBox(SCORA_GR_PROGRAM, "W\xE4"
                                       "hlen");
}

} // namespace
