#pragma once

// The conditions a hand-over is measured under, set for as long as an object
// lives:
// - BusyLoops: other programs keeping the processors busy, as on a
//   screener's laptop running other work: threads that spin at normal
//   priority, each pinned to one of the processors this process may use (in
//   turn), so that `taskset -c 0,1 <benchmark>` with 2 loops keeps both of
//   the desk's processors busy;
// - PlainHandOver: the hand-overs between the desk's threads sleep at once
//   rather than look for each other a moment first, the wait they are
//   measured against in the same run.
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

class PlainHandOver {
public:
    explicit PlainHandOver(bool plain);
    ~PlainHandOver();
    PlainHandOver(const PlainHandOver&) = delete;
    PlainHandOver& operator=(const PlainHandOver&) = delete;
};

// The processors this process may run on, in order.
std::vector<int> usableProcessors();

} // namespace bench
