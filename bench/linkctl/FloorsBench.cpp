// The floors of the control's event figures, measured in the same run just
// before them: the bare hand-over between two threads (two POSIX semaphores,
// ping-pong: each round trip is what one synchronous call to the desk's thread
// needs at least), the same through platform/win32's semaphores, and a raw
// loopback TCP round trip through an echoing thread.

#include "bench/linkctl/ControlHost.h"
#include "bench/linkctl/LoopbackSockets.h"
#include "bench/linkctl/RunFigures.h"

#include "platform/win32/Semaphore.h"

#include <benchmark/benchmark.h>

#include <semaphore.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace bench {

Floors& floors() {
    static Floors figures;
    return figures;
}

namespace {

using Clock = std::chrono::steady_clock;

class PosixSemaphore {
public:
    PosixSemaphore() { sem_init(&m_semaphore, 0, 0); }
    ~PosixSemaphore() { sem_destroy(&m_semaphore); }
    PosixSemaphore(const PosixSemaphore&) = delete;
    PosixSemaphore& operator=(const PosixSemaphore&) = delete;
    void release() { sem_post(&m_semaphore); }
    void wait() {
        while (sem_wait(&m_semaphore) != 0) {
        }
    }

private:
    sem_t m_semaphore;
};

class Win32Semaphore {
public:
    void release() { m_semaphore.release(); }
    void wait() { m_semaphore.wait(); }

private:
    win32::Semaphore m_semaphore{0, 1};
};

// Each iteration: this thread releases ping and waits for pong, which the
// partner releases once it has taken ping. Items are round trips.
template <class Semaphore> void pingPong(benchmark::State& state) {
    Semaphore ping;
    Semaphore pong;
    std::atomic<bool> stop{false};
    std::thread partner([&] {
        for (;;) {
            ping.wait();
            if (stop.load(std::memory_order_relaxed))
                return;
            pong.release();
        }
    });
    const SleepCount sleeps;
    for (auto _ : state) {
        ping.release();
        pong.wait();
    }
    sleeps.report(state, "main", static_cast<double>(state.iterations()));
    stop = true;
    ping.release();
    partner.join();
    state.SetItemsProcessed(state.iterations());
}

void bareHandOver(benchmark::State& state) {
    const auto start = Clock::now();
    pingPong<PosixSemaphore>(state);
    const std::chrono::duration<double> took = Clock::now() - start;
    if (took.count() > 0)
        floors().bareHandOversPerSecond = static_cast<double>(state.iterations()) / took.count();
}
BENCHMARK(bareHandOver)->UseRealTime()->MinTime(2.0);

void win32SemaphoreHandOver(benchmark::State& state) {
    pingPong<Win32Semaphore>(state);
}
BENCHMARK(win32SemaphoreHandOver)->UseRealTime()->MinTime(2.0);

void rawLoopbackRoundTrip(benchmark::State& state) {
    LoopbackPair pair;
    pair.connectClient();
    const auto frame = lineStateFrame(3);
    std::thread echo([&] {
        std::vector<std::uint8_t> buffer(frame.size());
        try {
            for (;;) {
                readAll(pair.server, buffer.data(), buffer.size());
                writeAll(pair.server, buffer.data(), buffer.size());
            }
        } catch (const std::runtime_error&) {
        }
    });
    std::vector<std::uint8_t> answer(frame.size());
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        writeAll(pair.client, frame.data(), frame.size());
        readAll(pair.client, answer.data(), answer.size());
        const std::chrono::duration<double, std::micro> took = Clock::now() - start;
        state.SetIterationTime(took.count() / 1e6);
        samples.push_back(took.count());
    }
    ::shutdown(pair.client, SHUT_RDWR);
    echo.join();
    floors().rawRoundTripMedianUs = reportPercentiles(state, samples);
}
BENCHMARK(rawLoopbackRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace bench
