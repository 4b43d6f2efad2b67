// One placement pass of the main window for a 24-line show: every visible
// line's lamps, buttons and labels, the frames and the chat boxes. It runs at
// every size change, so a window drag must never wait for it.
// Goal: under 2 ms a pass. The designed window has the controls of twelve
// slots; a pass ends at the first slot without them.

#include "desk/appearance/ControlPlacement.h"
#include "desk/state/LayoutState.h"
#include "desk/state/SessionState.h"
#include "desk/window/ScoraWindow.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "desk_appearance_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

void PositionControlsFor24Lines(benchmark::State& state) {
    application();
    ScoraWindow window;
    window.load();
    window.DataGrid.setRows(25);
    LayoutState layout;
    layout.LineControlScale = 0.8f;
    layout.RowPixelsDense = 21;
    SessionState session;
    session.LineCount = 24;
    session.TwentyFourLineMode = true;
    for (auto _ : state)
        PositionControls(window, layout, session);
    window.unload();
}

BENCHMARK(PositionControlsFor24Lines)->Unit(benchmark::kMicrosecond);

} // namespace
