// The desk program under a window manager (openbox on Xvfb), typed into and
// clicked as a screener does, through the X server's test extension: a
// comment holding signs that the keyboard map lacks, sent as remote-desktop
// clients and on-screen keyboards send them (a spare key remapped for each
// sign and given back), Enter, and at once a click into the chat entry and a
// chat line typed. The window manager takes every click on the desk first and,
// busy binding its keys anew after every remapping, lets the click come after
// the keys typed behind it. What hubsim receives shows where the text landed.
// Skipped where the tests do not run on X.

#include "tests/desk/fixture/DeskProgram.h"
#include "tests/desk/lineboard/ProgramKeyboardTest.h"

#include "desk/callerdata/CallerGridFields.h"

#include "platform/forms/Screen.h"

#include <QPoint>
#include <QTest>

#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;

// A sign that no key makes, remapped, comes only if the desk reads its key
// before the map is given back: which of them the comment keeps is the
// remapping's race, not the desk's. Only where the text lands is checked.
const std::u32string Comment = U"Ana \u2014 \u00ABlate\u00BB 5\u20AC \u00BFok? \u00A1si!";
const std::string ChatText = "on air next";

class ProgramClickOrderTest : public desk_testing::ProgramKeyboardTest {
protected:
    // The program started, attached to the show as Booth, and quiet; its
    // main window's place and size.
    std::optional<XTestKeyboard::Placement>
    startProgram(std::optional<desk_testing::DeskProgram>& program) {
        program.emplace(SCORA_EN_PROGRAM);
        const std::string attached = "Callwright 3.5  -  Morning Talk : HOST1 : Booth as Talent";
        if (!pumpUntil([&] { return keyboard.focusedWindowTitle() == attached; }, 60s)) {
            ADD_FAILURE() << "the attached window never had the keyboard: "
                          << keyboard.focusedWindowTitle();
            return std::nullopt;
        }
        // The desk announces itself in the chat, then settles its grid.
        EXPECT_TRUE(hubsimReceived({"PostText", "TTYP=4"}, seen)) << seen;
        EXPECT_TRUE(deskFallsQuiet());
        return keyboard.focusedWindowPlacement();
    }

    // Where line 1's Comments cell and the chat entry are in the program's
    // main window of that size, in pixels from its top-left corner: the desk
    // of this process attached as the program is and given the same size,
    // laid out by the same code, then closed.
    void measureTheWindow(QSize size) {
        join(desk_testing::AttachAs::Talent, QStringLiteral("Booth"));
        QWidget& window = *desk().window();
        window.resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == size; }, 10000));
        forms::FlexGrid& grid = desk().DataGrid;
        const int col = grid.colIndex(CallerFieldKey(CallerField::Comments));
        const double twips = forms::Screen::twipsPerPixelX();
        const QPoint inGrid(
            static_cast<int>((grid.cell(forms::CellProperty::Left, 1, col).toDouble() +
                              grid.cell(forms::CellProperty::Width, 1, col).toDouble() / 2) /
                             twips),
            static_cast<int>(
                (grid.cell(forms::CellProperty::Top, 1, col).toDouble() + grid.rowHeight(1) / 2) /
                twips));
        commentsCell = grid.widget()->mapTo(&window, inGrid);
        QWidget* entry = desk().txtChatSend.widget();
        chatEntry = entry->mapTo(&window, entry->rect().center());
        closeDesk();
    }

    void clickAt(QPoint origin, QPoint inWindow) {
        keyboard.click(origin.x() + inWindow.x(), origin.y() + inWindow.y());
    }

    // The texts the desk posts until it has sent nothing for a second.
    void collectPostsUntilQuiet() {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string trace = control().nextTrace(1s);
            if (trace.empty())
                return;
            if (trace.find(" IN ") != std::string::npos &&
                trace.find("PostText") != std::string::npos)
                seen += trace + "\n";
        }
    }

    QPoint commentsCell;
    QPoint chatEntry;
    std::string seen;
};

TEST_F(ProgramClickOrderTest, keysTypedRightAfterAClickGoWhereTheScreenerClicked) {
    storeShowToJoinAtStart(QStringLiteral("Booth"));
    serverCommand("trace on");
    // A first run tells the window's size, the desk of this process lays
    // itself out in it, and the second run is typed into.
    std::optional<desk_testing::DeskProgram> program;
    const auto firstPlacement = startProgram(program);
    ASSERT_TRUE(firstPlacement.has_value());
    program->stop();
    const QSize size(firstPlacement->width, firstPlacement->height);
    measureTheWindow(size);
    storeShowToJoinAtStart(QStringLiteral("Booth"));
    const auto placement = startProgram(program);
    ASSERT_TRUE(placement.has_value());
    ASSERT_EQ(QSize(placement->width, placement->height), size);
    const QPoint window(placement->x, placement->y);

    clickAt(window, commentsCell);
    keyboard.typeThroughSpareKeys(Comment);
    keyboard.press(keysym::Return);
    clickAt(window, chatEntry);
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
