// Events through the whole link control into the desk's thread as the desk
// runs it: the Qt event loop with the apartment hook, each marshalled call
// waking the loop, which runs it. Arguments: busy, the busy loops beside the
// desk, one pinned to each of the processors the benchmark may use in turn
// (run it under taskset to give the desk fewer).

#include "bench/linkctl/ScoraEvents.h"

#include "bench/common/BusyPrograms.h"
#include "bench/linkctl/ControlHost.h"

#include "platform/forms/ComApartmentHook.h"
#include "platform/forms/MessagePump.h"

#include <QCoreApplication>

namespace bench {
namespace {

// The hook is in place only while a benchmark of this file runs: the others
// wait in the apartment.
class QtDeskThread {
public:
    QtDeskThread() {
        application();
        ControlHost::instance();
        forms::installApartmentHook();
    }
    ~QtDeskThread() { forms::removeApartmentHook(); }
    QtDeskThread(const QtDeskThread&) = delete;
    QtDeskThread& operator=(const QtDeskThread&) = delete;

    static void waitForEvents(long total) {
        forms::waitUntil([total] { return ControlHost::instance().events() >= total; });
    }

private:
    static QCoreApplication& application() {
        static int argc = 1;
        static char name[] = "linkctl_control_bench";
        static char* argv[] = {name, nullptr};
        static QCoreApplication instance(argc, argv);
        return instance;
    }
};

void eventsIntoQtLoop(benchmark::State& state) {
    const QtDeskThread desk;
    const BusyLoops busy(static_cast<int>(state.range(0)));
    measureEventRate(state, &QtDeskThread::waitForEvents);
}
BENCHMARK(eventsIntoQtLoop)
    ->ArgName("busy")
    ->Arg(0)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void oneEventLatencyQtLoop(benchmark::State& state) {
    const QtDeskThread desk;
    measureEventLatency(state, &QtDeskThread::waitForEvents);
}
BENCHMARK(oneEventLatencyQtLoop)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace bench
