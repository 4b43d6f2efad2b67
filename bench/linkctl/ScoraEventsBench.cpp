// Events through the whole link control into the desk's thread, which waits
// for them in its apartment (CoWaitForMultipleHandles), as tools and tests do.

#include "bench/linkctl/ScoraEvents.h"

#include "bench/linkctl/ControlHost.h"
#include "bench/linkctl/LoopbackSockets.h"
#include "bench/linkctl/RunFigures.h"

#include <chrono>
#include <vector>

namespace bench {

namespace {
using Clock = std::chrono::steady_clock;
} // namespace

void measureEventRate(benchmark::State& state, const WaitForEvents& wait) {
    ControlHost& control = ControlHost::instance();
    constexpr int Batch = 1000;
    std::vector<std::uint8_t> frames;
    // The frames are built back to back before the clock starts, so the timed part is one writeAll
    // per batch. The line numbers go round from 0 to 23; the last one, 999 % 24, is 15.
    for (int line = 0; line < Batch; ++line) {
        const auto frame = lineStateFrame(line % 24);
        frames.insert(frames.end(), frame.begin(), frame.end());
    }
    const SleepCount sleeps;
    const auto start = Clock::now();
    for (auto _ : state) {
        // The sink's count runs on from batch to batch, so the goal is the present count plus
        // 1000: with 3000 seen, the wait is for 4000.
        const long target = control.events() + Batch;
        writeAll(control.socket(), frames.data(), frames.size());
        wait(target);
    }
    const std::chrono::duration<double> took = Clock::now() - start;
    const double events = static_cast<double>(state.iterations()) * Batch;
    state.SetItemsProcessed(state.iterations() * Batch);
    sleeps.report(state, "desk", events);
    // 50 batches in 2 s are 25000 events a second; against a floor of 100000 hand-overs that gives
    // 0.25. Without a measured floor the counter is left out.
    if (floors().bareHandOversPerSecond > 0 && took.count() > 0)
        state.counters["vs_bare_handover"] =
            events / took.count() / floors().bareHandOversPerSecond;
}

void measureEventLatency(benchmark::State& state, const WaitForEvents& wait) {
    ControlHost& control = ControlHost::instance();
    const auto frame = lineStateFrame(3);
    std::vector<double> samples;
    const SleepCount sleeps;
    for (auto _ : state) {
        const long target = control.events() + 1;
        // The clock starts after the goal is known and stops when wait returns, so a sample
        // includes the waking of the desk's thread.
        const auto start = Clock::now();
        writeAll(control.socket(), frame.data(), frame.size());
        wait(target);
        const std::chrono::duration<double, std::micro> took = Clock::now() - start;
        // The library takes seconds while the samples are kept in microseconds: 80 becomes
        // 0.00008.
        state.SetIterationTime(took.count() / 1e6);
        samples.push_back(took.count());
    }
    sleeps.report(state, "desk", static_cast<double>(state.iterations()));
    const double median = reportPercentiles(state, samples);
    // Both medians are in microseconds, so 80 over a floor of 20 gives 4.
    if (floors().rawRoundTripMedianUs > 0)
        state.counters["vs_raw_round_trip"] = median / floors().rawRoundTripMedianUs;
}

namespace {

void waitInApartment(long total) {
    ControlHost::instance().waitForEvents(total);
}

void eventsFromSocketToSink(benchmark::State& state) {
    measureEventRate(state, waitInApartment);
}
// Wall-clock time: the main thread sleeps while the control's threads work, so
// a rate over its CPU time would count what it did not do.
BENCHMARK(eventsFromSocketToSink)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void oneEventLatency(benchmark::State& state) {
    measureEventLatency(state, waitInApartment);
}
// Manual time makes the library use what SetIterationTime was given, which leaves out the
// bookkeeping around each sample.
BENCHMARK(oneEventLatency)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace bench
