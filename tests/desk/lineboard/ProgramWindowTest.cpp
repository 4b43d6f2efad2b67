#include "tests/desk/lineboard/ProgramWindowTest.h"

#include "desk/callerdata/CallerGridFields.h"

#include "platform/forms/Screen.h"

#include <QTest>

#include <chrono>

namespace desk_testing {

using namespace std::chrono_literals;

std::optional<XTestKeyboard::Placement>
ProgramWindowTest::startProgram(std::optional<DeskProgram>& program) {
    program.emplace(SCORA_EN_PROGRAM);
    if (!pumpUntil([&] { return keyboard.focusedWindowTitle() == AttachedTitle; }, 60s)) {
        ADD_FAILURE() << "the attached window never had the keyboard: "
                      << keyboard.focusedWindowTitle();
        return std::nullopt;
    }
    // The desk announces itself in the chat, then settles its grid.
    EXPECT_TRUE(hubsimReceived({"PostText", "TTYP=4"}, seen)) << seen;
    EXPECT_TRUE(deskFallsQuiet());
    return keyboard.focusedWindowPlacement();
}

bool ProgramWindowTest::startMeasuredProgram(std::optional<DeskProgram>& program) {
    storeShowToJoinAtStart(QStringLiteral("Booth"));
    serverCommand("trace on");
    // A first run tells the window's size, the desk of this process lays
    // itself out in it, and the second run is worked.
    const auto firstPlacement = startProgram(program);
    if (!firstPlacement.has_value())
        return false;
    program->stop();
    windowSize = QSize(firstPlacement->width, firstPlacement->height);
    measureTheWindow(windowSize);
    storeShowToJoinAtStart(QStringLiteral("Booth"));
    const auto placement = startProgram(program);
    if (!placement.has_value())
        return false;
    if (QSize(placement->width, placement->height) != windowSize) {
        ADD_FAILURE() << "the second run's window is " << placement->width << "x"
                      << placement->height;
        return false;
    }
    window = QPoint(placement->x, placement->y);
    return true;
}

// Where line 1's Comments cell and the chat entry are in the program's main
// window of that size: the desk of this process attached as the program is
// and given the same size, laid out by the same code, then closed.
void ProgramWindowTest::measureTheWindow(QSize size) {
    join(AttachAs::Talent, QStringLiteral("Booth"));
    QWidget& main = *desk().window();
    main.resize(size);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.size() == size; }, 10000));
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
    commentsCell = grid.widget()->mapTo(&main, inGrid);
    QWidget* entry = desk().txtChatSend.widget();
    chatEntry = entry->mapTo(&main, entry->rect().center());
    closeDesk();
}

void ProgramWindowTest::clickAt(QPoint inWindow) {
    keyboard.click(window.x() + inWindow.x(), window.y() + inWindow.y());
}

void ProgramWindowTest::collectPostsUntilQuiet() {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string trace = control().nextTrace(1s);
        if (trace.empty())
            return;
        if (trace.find(" IN ") != std::string::npos && trace.find("PostText") != std::string::npos)
            seen += trace + "\n";
    }
}

} // namespace desk_testing
