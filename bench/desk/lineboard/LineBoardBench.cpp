// The line board's cost on a desk attached to a 24-line show on hubsim, its
// window shown as on a screener's screen, so that what it paints counts
// (offscreen, or on an X server with QT_QPA_PLATFORM=xcb):
// - the process's own CPU time (user and system, the link control's threads
//   included) over 20 s of real time, idle and with all 24 lines ringing;
//   goals: idle under 0.5% of one core, 24 ringing under 3%; with
//   gui_wakeups_per_s, how often the GUI thread went to sleep and was woken
//   meanwhile;
// - the handling of a full update, 48 line reports (two columns of 24
//   lines); goal: under 20 ms;
// - one second of the clock: the time of day's label takes the next
//   second's text and the window paints and shows what that changed; the
//   GUI thread's CPU time for it (the column CPU) is what each second of an
//   idle desk spends on its screen (label_paints counts the label's paints
//   per second, to show that each was painted).
// The CPU figures are the counter cpu_percent; the update's time is the
// benchmark's own.

#include "bench/desk/support/AttachedDesk.h"
#include "bench/desk/support/DeskMachine.h"

#include "desk/app/frmScora.h"
#include "desk/lineboard/LineStateMachine.h"
#include "desk/timeofday/TimeOfDay.h"

#include "tests/hubsim/ControlClient.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;
using bench::pumpUntil;
using bench::runEventLoopFor;

const char* const World = R"(
user alice apw
host HOST1
show HOST1 "Late Night" lines=24 hybrids=2 active=1
)";

constexpr auto Window = 20s;

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return t.tv_sec + t.tv_usec / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The calling thread's sleeps so far: each one ended in a wake-up.
long threadSleeps() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

DeskMachine& machine() {
    static DeskMachine instance({World, QStringLiteral("Late Night"), QStringLiteral("HOST1")});
    return instance;
}

// Loaded once: it logs in, joins "Late Night" and attaches by itself. It
// is closed before the process ends, as its link control's threads must be.
std::unique_ptr<frmScora> desk;

frmScora* attachedDesk() {
    if (desk)
        return desk.get();
    desk = bench::loadAttachedDesk(machine(), 24);
    if (desk) {
        desk->show();
        // The first paints of the whole window are no part of what is measured.
        runEventLoopFor(3s);
    }
    return desk.get();
}

bool command(const std::string& line) {
    hubsim::test::ControlClient control(machine().server().controlPort());
    return control.command(line).ok;
}

int ringingLines(const frmScora& desk) {
    int ringing = 0;
    for (const LineState state : desk.state.lineBoard.LineStates)
        ringing += state == LineState::Ringing ? 1 : 0;
    return ringing;
}

void measureCpu(benchmark::State& state, frmScora& desk) {
    for (auto _ : state) {
        const double before = processCpuSeconds();
        const long sleepsBefore = threadSleeps();
        const auto start = std::chrono::steady_clock::now();
        runEventLoopFor(std::chrono::duration_cast<std::chrono::milliseconds>(Window));
        const double real =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(real);
        state.counters["cpu_percent"] = 100.0 * (processCpuSeconds() - before) / real;
        state.counters["gui_wakeups_per_s"] =
            static_cast<double>(threadSleeps() - sleepsBefore) / real;
    }
    (void)desk;
}

void IdleDeskCpu(benchmark::State& state) {
    frmScora* desk = attachedDesk();
    if (!desk) {
        state.SkipWithError("the desk did not attach to the show");
        return;
    }
    measureCpu(state, *desk);
}

void AllLinesRingingCpu(benchmark::State& state) {
    frmScora* desk = attachedDesk();
    if (!desk) {
        state.SkipWithError("the desk did not attach to the show");
        return;
    }
    for (int line = 0; line < 24; ++line)
        command("ring HOST1 \"Late Night\" " + std::to_string(line) + " 555-01" +
                std::to_string(10 + line));
    if (!pumpUntil([&] { return ringingLines(*desk) == 24; })) {
        state.SkipWithError("the lines did not ring");
        return;
    }
    measureCpu(state, *desk);
    for (int line = 0; line < 24; ++line)
        command("hangup HOST1 \"Late Night\" " + std::to_string(line));
}

void FullUpdate(benchmark::State& state) {
    frmScora* desk = attachedDesk();
    if (!desk) {
        state.SkipWithError("the desk did not attach to the show");
        return;
    }
    desk->state.layout.LineColorsOn = true;
    bool onAir = false;
    for (auto _ : state) {
        // Every report changes the line, as after a reconnection to a busy show.
        onAir = !onAir;
        const auto code = static_cast<std::int32_t>(onAir ? LineState::OnAir : LineState::Hold);
        for (int line = 0; line < 24; ++line) {
            for (int column = 0; column < 2; ++column)
                SendLineState(desk->lineBoard(), 0, line, column, code, 30);
        }
        state.PauseTiming();
        runEventLoopFor(1ms);
        state.ResumeTiming();
    }
}

// Counts the paint events of one widget.
class PaintCount final : public QObject {
public:
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

void ClockSecond(benchmark::State& state) {
    frmScora* desk = attachedDesk();
    if (!desk) {
        state.SkipWithError("the desk did not attach to the show");
        return;
    }
    // The line-time tick leaves the label to the schedule's countdown meanwhile.
    desk->mnuSchedulerEnable.setChecked(true);
    PaintCount painted(*desk->TimeLabel.widget());
    long long second = 9 * 3600;
    for (auto _ : state) {
        desk->TimeLabel.setCaption(TimeOfDayText(++second));
        // The window's paint of what changed, and its flush to the screen.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    state.counters["label_paints"] =
        benchmark::Counter(painted.paints, benchmark::Counter::kAvgIterations);
    desk->mnuSchedulerEnable.setChecked(false);
}

BENCHMARK(IdleDeskCpu)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK(AllLinesRingingCpu)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(FullUpdate)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(ClockSecond)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarksThenUnload(argc, argv, desk);
}
