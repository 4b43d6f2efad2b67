// Items handed from one thread to another through the blocking queue: the
// writer sends a batch, the reader takes every item and answers the batch's
// last one, so each batch is timed all the way to the reader.

#include "linkctl/transport/Win32Queue5.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <thread>

namespace {

using linkctl::Win32Queue5;

constexpr int BatchSize = 10000;
constexpr int EndOfBatch = -1;

void handOverBetweenTwoThreads(benchmark::State& state) {
    const auto maximum = static_cast<std::uint32_t>(state.range(0));
    Win32Queue5<int> items(32, 16, 0, maximum);
    Win32Queue5<int> answers(32, 16, 0, std::numeric_limits<std::uint32_t>::max());
    items.Open();
    answers.Open();

    std::thread reader([&] {
        int item = 0;
        while (items.Read(item)) {
            if (item == EndOfBatch)
                answers.Write(item);
        }
    });

    for (auto _ : state) {
        for (int i = 1; i < BatchSize; ++i)
            items.Write(i);
        items.Write(EndOfBatch);
        int answer = 0;
        answers.Read(answer);
    }
    items.Close();
    reader.join();
    state.SetItemsProcessed(state.iterations() * BatchSize);
}

} // namespace

// Unbounded, as both queues of the link control are; and with little room, where
// the writer waits for the reader.
BENCHMARK(handOverBetweenTwoThreads)
    ->Arg(static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max()))
    ->Arg(64)
    ->UseRealTime();
