// The desk program under a window manager (openbox on Xvfb), typed into and
// clicked as a screener does, through the X server's test extension: a
// comment holding signs that the keyboard map lacks, sent as remote-desktop
// clients and on-screen keyboards send them (a spare key remapped for each
// sign and given back), Enter, and at once a click into the chat entry and a
// chat line typed. The window manager takes every click on the desk first and,
// busy binding its keys anew after every remapping, lets the click come after
// the keys typed behind it. What hubsim receives shows where the text landed.
// Skipped where the tests do not run on X.

#include "tests/desk/lineboard/ProgramWindowTest.h"

#include <optional>
#include <string>

namespace {

// A sign that no key makes, remapped, comes only if the desk reads its key
// before the map is given back: which of them the comment keeps is the
// remapping's race, not the desk's. Only where the text lands is checked.
const std::u32string Comment = U"Ana \u2014 \u00ABlate\u00BB 5\u20AC \u00BFok? \u00A1si!";
const std::string ChatText = "on air next";

using ProgramClickOrderTest = desk_testing::ProgramWindowTest;

TEST_F(ProgramClickOrderTest, keysTypedRightAfterAClickGoWhereTheScreenerClicked) {
    std::optional<desk_testing::DeskProgram> program;
    ASSERT_TRUE(startMeasuredProgram(program));

    clickAt(commentsCell);
    keyboard.typeThroughSpareKeys(Comment);
    keyboard.press(keysym::Return);
    clickAt(chatEntry);
    keyboard.type(std::u32string(ChatText.begin(), ChatText.end()));
    keyboard.press(keysym::Return);

    seen.clear();
    EXPECT_TRUE(hubsimReceived({"PostText", "TTYP=4", "\\x03" + ChatText + "\""}, seen))
        << "the chat line, whole; received:\n"
        << seen;
    collectPostsUntilQuiet();
    EXPECT_NE(seen.find("TTYP=2 LINE=0 TEXT=\"Ana "), std::string::npos)
        << "line 1's comment; received:\n"
        << seen;
    for (std::size_t at = seen.find("TTYP=2"); at != std::string::npos;
         at = seen.find("TTYP=2", at + 1)) {
        const std::string post = seen.substr(at, seen.find('\n', at) - at);
        EXPECT_EQ(post.find("on air"), std::string::npos)
            << "chat text sent as a comment: " << post;
    }

    program->stop();
}

} // namespace
