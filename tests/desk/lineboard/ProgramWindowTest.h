#pragma once

// The fixture of the desk program's tests that click into its main window
// through the X server: the program started attached to the show as Booth,
// and where line 1's Comments cell and the chat entry stand in its window,
// measured on the desk of this process laid out in the same size. Skipped
// where the tests do not run on X.

#include "tests/desk/fixture/DeskProgram.h"
#include "tests/desk/lineboard/ProgramKeyboardTest.h"

#include <QPoint>
#include <QSize>

#include <optional>
#include <string>

namespace desk_testing {

class ProgramWindowTest : public ProgramKeyboardTest {
protected:
    static constexpr const char* AttachedTitle =
        "Callwright 3.5  -  Morning Talk : HOST1 : Booth as Talent";

    // The program started, attached to the show as Booth, and quiet; its
    // main window's place and size.
    std::optional<XTestKeyboard::Placement> startProgram(std::optional<DeskProgram>& program);

    // Starts the program once to learn its window's size, measures the
    // window, and starts it again to be worked; false (with a failure)
    // when it does not come up so.
    bool startMeasuredProgram(std::optional<DeskProgram>& program);

    // A click at a point of the program's main window, in pixels from its
    // top-left corner.
    void clickAt(QPoint inWindow);

    // The texts the desk posts until it has sent nothing for a second, added to seen.
    void collectPostsUntilQuiet();

    QPoint window;
    QSize windowSize;
    QPoint commentsCell;
    QPoint chatEntry;
    std::string seen;

private:
    void measureTheWindow(QSize size);
};

} // namespace desk_testing
