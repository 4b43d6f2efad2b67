#include "bench/desk/support/AttachedDesk.h"

#include "bench/desk/support/DeskMachine.h"

#include "desk/app/frmScora.h"

#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace bench {

using namespace std::chrono_literals;

void runEventLoopFor(std::chrono::milliseconds duration) {
    QEventLoop loop;
    // Precise: a coarse timer may end a run of seconds a twentieth early.
    QTimer::singleShot(duration, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        runEventLoopFor(10ms);
    }
    return true;
}

std::unique_ptr<frmScora> loadAttachedDesk(DeskMachine& machine, int lines) {
    if (!machine.isReady())
        return nullptr;
    auto desk = std::make_unique<frmScora>();
    desk->endProgram = [](int) {
    };
    desk->load();
    const bool attached = pumpUntil(
        [&] { return desk->state.session.LineCount == lines && desk->LineStateTimer.isEnabled(); });
    if (!attached) {
        desk->unload();
        return nullptr;
    }
    // The attach's own work (the full update, the first paints) is no part of what is measured.
    runEventLoopFor(3s);
    return desk;
}

int runBenchmarksThenUnload(int argc, char** argv, std::unique_ptr<frmScora>& desk) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (desk)
        desk->unload();
    desk.reset();
    return 0;
}

} // namespace bench
