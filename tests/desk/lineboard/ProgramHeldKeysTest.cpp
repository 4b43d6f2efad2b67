// The desk program under a window manager (openbox on Xvfb), typed into
// through the X server's test extension while the pointer button is down on
// a window that is not the desk's: an on-screen keyboard's, which takes no
// focus and presses the button on itself for every key it sends. The desk
// never gets that press. What hubsim receives shows where the text landed.
// Skipped where the tests do not run on X.

#include "tests/desk/lineboard/ProgramWindowTest.h"
#include "tests/platform/forms/NoFocusWindow.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;

constexpr const char* BoxTitle = "Callwright 3.5";

class ProgramHeldKeysTest : public desk_testing::ProgramWindowTest {
protected:
    // The program started and measured, the chat entry clicked into, and an
    // on-screen keyboard at the screen's bottom right, framed and shown; the
    // desk keeps the keyboard. False (with a failure) when that is not so.
    bool startTypingIntoTheChat() {
        if (!startMeasuredProgram(program))
            return false;
        clickAt(chatEntry);
        keys = std::make_unique<NoFocusWindow>(QPoint(760, 640), 240, 100);
        if (!pumpUntil([&] { return keys->isViewable(); }, 30s)) {
            ADD_FAILURE() << "the on-screen keyboard was never shown";
            return false;
        }
        EXPECT_EQ(keyboard.focusedWindowTitle(), AttachedTitle);
        return true;
    }
    void pressTheButtonOn(NoFocusWindow& keys) {
        const QPoint on = keys.center();
        keyboard.movePointer(on.x(), on.y());
        keyboard.buttonDown();
    }
    void typeText(const std::string& text) {
        keyboard.type(std::u32string(text.begin(), text.end()));
    }
    bool chatPosted(const std::string& text) {
        return hubsimReceived({"PostText", "TTYP=4", "\\x03" + text + "\""}, seen);
    }
    bool commentHolds(const std::string& text) const {
        return seen.find("TTYP=2 LINE=0 TEXT=\"" + text) != std::string::npos;
    }

    std::optional<desk_testing::DeskProgram> program;
    std::unique_ptr<NoFocusWindow> keys;
};

TEST_F(ProgramHeldKeysTest, keysSentByAnOnScreenKeyboardGoAtOnceToTheBoxTypedInto) {
    ASSERT_TRUE(startTypingIntoTheChat());

    // A word and Enter from the on-screen keyboard, then a click into the
    // grid: the keys went to the chat entry before the click came.
    pressTheButtonOn(*keys);
    typeText("osk42");
    keyboard.press(keysym::Return);
    keyboard.buttonUp();
    clickAt(commentsCell);

    seen.clear();
    EXPECT_TRUE(chatPosted("osk42")) << "the chat line; received:\n" << seen;
    collectPostsUntilQuiet();
    EXPECT_FALSE(commentHolds("osk42")) << "chat text sent as a comment; received:\n" << seen;
    program->stop();
}

// The desk may read the keys before the box or after it is shown (a busy
// machine): either way they are the chat's, and wait for the box to close.
TEST_F(ProgramHeldKeysTest, keysTypedBeforeABoxFromTheServerNeverAnswerIt) {
    ASSERT_TRUE(startTypingIntoTheChat());

    // The button held on the on-screen keyboard, the pointer goes over the
    // desk: the keys typed now wait for a press the desk never gets.
    pressTheButtonOn(*keys);
    keyboard.movePointer(window.x() + chatEntry.x(), window.y() + chatEntry.y());
    typeText("late");
    keyboard.press(keysym::Return);
    serverCommand("status all 1000 \"Maintenance at noon\"");
    ASSERT_TRUE(pumpUntil([&] { return keyboard.focusedWindowTitle() == BoxTitle; }, 60s))
        << "the server's box never had the keyboard: " << keyboard.focusedWindowTitle();
    seen.clear();
    collectPostsUntilQuiet();
    EXPECT_EQ(seen.find("\\x03late\""), std::string::npos)
        << "the Return typed before the box answered it; received:\n" << seen;

    // The screener answers the box; the word and Enter typed before it go
    // on to the chat entry.
    keyboard.buttonUp();
    keyboard.press(keysym::Return);
    EXPECT_TRUE(pumpUntil([&] { return keyboard.focusedWindowTitle() == AttachedTitle; }, 60s))
        << keyboard.focusedWindowTitle();
    seen.clear();
    EXPECT_TRUE(chatPosted("late")) << "the chat line; received:\n" << seen;
    program->stop();
}

} // namespace
