#pragma once

// Other programs keeping the processors busy while a hand-over is measured,
// for as long as a BusyLoops lives, as on a screener's laptop running other
// work: threads that spin at normal priority, each pinned to one of the
// processors this process may use (in turn), so that `taskset -c 0,1
// <benchmark>` with 2 loops keeps both of the desk's processors busy.
//
// Thread: made and destroyed by the benchmark's thread.

#include <atomic>
#include <thread>
#include <vector>

namespace bench {

class BusyLoops {
public:
    explicit BusyLoops(int count);
    ~BusyLoops();
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

// The processors this process may run on, in order.
std::vector<int> usableProcessors();

} // namespace bench
