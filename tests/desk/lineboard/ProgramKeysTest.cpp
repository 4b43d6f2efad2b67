// The desk program itself on an X server (Xvfb), attached to a show on
// hubsim, worked from its keyboard as a person works it: the keys go down and
// up through the window system's own test extension, and hubsim's lines show
// what the screener did. Skipped where the tests do not run on X.

#include "tests/desk/fixture/DeskProgram.h"
#include "tests/desk/lineboard/ProgramKeyboardTest.h"


namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t KeyF3 = keysym::F3;
constexpr std::uint32_t KeyControl = keysym::Control;
constexpr std::uint32_t KeyP = 0x70;
constexpr std::uint32_t KeyB = 0x62;

class ProgramKeysTest : public desk_testing::ProgramKeyboardTest {
protected:
    void press(std::uint32_t keysym) {
        keyboard.down(keysym);
        keyboard.up(keysym);
    }
    bool lineBecomes(int line, const std::string& row) {
        return pumpUntil([&] { return lineRow(line).rfind(row, 0) == 0; }, 20s);
    }
    bool switchesBecome(const std::string& row) {
        return pumpUntil([&] { return switchesRow().rfind(row, 0) == 0; }, 20s);
    }

};

TEST_F(ProgramKeysTest, theScreenerWorksTheLinesAndTheDelayDumpFromTheKeyboard) {
    storeShowToJoinAtStart(QStringLiteral("Booth"));

    desk_testing::DeskProgram program(SCORA_EN_PROGRAM);
    ASSERT_TRUE(program.isRunning());
    const std::string attached = "Callwright 3.5  -  Morning Talk : HOST1 : Booth as Talent";
    ASSERT_TRUE(pumpUntil([&] { return keyboard.focusedWindowTitle() == attached; }, 60s))
        << "the attached window never had the keyboard: " << keyboard.focusedWindowTitle();

    serverCommand("ring " + Show + " 2 5550142");
    press(KeyF3);
    EXPECT_TRUE(lineBecomes(2, "L2 OnAir hybrid=0")) << lineRow(2);

    // The delay dump held with Ctrl+P, Ctrl let go first: it is let go all the same.
    keyboard.down(KeyControl);
    keyboard.down(KeyP);
    EXPECT_TRUE(switchesBecome("record=0 busyall=0 dump=1")) << switchesRow();
    keyboard.up(KeyControl);
    keyboard.up(KeyP);
    EXPECT_TRUE(switchesBecome("record=0 busyall=0 dump=0")) << switchesRow();

    keyboard.down(KeyControl);
    press(KeyB);
    keyboard.up(KeyControl);
    EXPECT_TRUE(switchesBecome("record=0 busyall=1 dump=0")) << switchesRow();

    // Held for two seconds, the X server repeating P all the while: one press
    // and one release go out, the release when P is let go.
    serverCommand("trace on");
    keyboard.down(KeyControl);
    keyboard.down(KeyP);
    const auto heldUntil = std::chrono::steady_clock::now() + 2s;
    pumpUntil([&] { return std::chrono::steady_clock::now() >= heldUntil; }, 3s);
    EXPECT_EQ(switchesRow().rfind("record=0 busyall=1 dump=1", 0), 0u) << switchesRow();
    keyboard.up(KeyP);
    keyboard.up(KeyControl);
    EXPECT_TRUE(switchesBecome("record=0 busyall=1 dump=0")) << switchesRow();
    std::vector<std::string> dumps;
    for (std::string trace = control().nextTrace(1s); !trace.empty();
         trace = control().nextTrace(1s)) {
        if (trace.find(" IN ") != std::string::npos &&
            trace.find("PostDelayDumpButton") != std::string::npos)
            dumps.push_back(trace.substr(trace.find("PostDelayDumpButton")));
    }
    EXPECT_EQ(dumps, (std::vector<std::string>{"PostDelayDumpButton SSN_=0 DOWN=1",
                                               "PostDelayDumpButton SSN_=0 DOWN=0"}));

    program.stop();
}

} // namespace
