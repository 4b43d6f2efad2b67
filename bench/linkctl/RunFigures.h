#pragma once

// What the benchmarks of one run share: the floors that the control's figures
// are set against, measured earlier in the same run, and the counters that
// every benchmark reports the same way.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bench {

// Measured by the floor benchmarks, which run first; 0 when they were left out.
struct Floors {
    double bareHandOversPerSecond = 0;
    double rawRoundTripMedianUs = 0;
};
Floors& floors();

// Sets median_us and p99_us; returns the median (0 without samples).
inline double reportPercentiles(benchmark::State& state, std::vector<double>& microseconds) {
    if (microseconds.empty())
        return 0;
    std::sort(microseconds.begin(), microseconds.end());
    const double median = microseconds[microseconds.size() / 2];
    state.counters["median_us"] = median;
    state.counters["p99_us"] = microseconds[microseconds.size() * 99 / 100];
    return median;
}

// How often the calling thread, and the whole process, went to sleep: each
// sleep is one wake-up that someone had to pay for.
class SleepCount {
public:
    SleepCount()
        : m_thread(sleeps(RUSAGE_THREAD))
        , m_process(sleeps(RUSAGE_SELF)) {}

    // Sets <name>_sleeps_per_item for this thread and all_sleeps_per_item for the process.
    void report(benchmark::State& state, const char* name, double items) const {
        if (items <= 0)
            return;
        state.counters[std::string(name) + "_sleeps_per_item"] =
            static_cast<double>(sleeps(RUSAGE_THREAD) - m_thread) / items;
        state.counters["all_sleeps_per_item"] =
            static_cast<double>(sleeps(RUSAGE_SELF) - m_process) / items;
    }

private:
    static long sleeps(int who) {
        rusage usage{};
        getrusage(who, &usage);
        return usage.ru_nvcsw;
    }

    long m_thread;
    long m_process;
};

} // namespace bench
