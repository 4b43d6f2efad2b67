// hubsim under load, as a process on loopback: how many texts it relays per
// second between two desks of one show, how much memory 50 desks cost it, how
// fast a burst of 100,000 texts reaches one desk that reads, how a burst of
// 100,000 texts from one desk goes by while another desk of the show has
// stopped reading and a third works on, and how long the other members wait
// for the heartbeat's answer while a flood spread over 200 connections fills
// the backlog of a desk that has stopped reading and one of them types on at
// a person's pace.

#include "tests/hubsim/ControlClient.h"
#include "tests/hubsim/DeskClient.h"
#include "tests/hubsim/HubsimProcess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using hubsim::RequestId;
using hubsim::test::chatLine;
using hubsim::test::ControlClient;
using hubsim::test::DeskClient;
using hubsim::test::HubsimProcess;
using Clock = std::chrono::steady_clock;

// Resident memory of a process in kilobytes, 0 when unknown.
long residentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

std::unique_ptr<DeskClient> joinedDesk(const HubsimProcess& hubsim, const std::string& user) {
    auto desk = std::make_unique<DeskClient>(hubsim.hubPort());
    if (!desk->loginAndJoin("HOST1", "Sports", "", user, "x"))
        return nullptr;
    desk->list(RequestId::AttachAsTalent, {{"SSN_", 0}});
    return desk;
}

void relayBetweenTwoDesks(benchmark::State& state) {
    HubsimProcess hubsim("show HOST1 Sports lines=24 hybrids=2 active=1\n", {"--quiet"});
    if (!hubsim.isRunning()) {
        state.SkipWithError(hubsim.error().c_str());
        return;
    }
    auto sender = joinedDesk(hubsim, "sender");
    auto receiver = joinedDesk(hubsim, "receiver");
    if (!sender || !receiver) {
        state.SkipWithError("cannot join");
        return;
    }
    const auto batch = static_cast<int>(state.range(0));
    const auto chat = hubsim::test::makeRequest(RequestId::PostText,
                                                {{"SSN_", 0},
                                                 {"TTYP", 4},
                                                 {"LINE", 0},
                                                 {"TEXT", std::string("sender\x02"
                                                                      "0\x02"
                                                                      "0\x03hello, studio")}});
    std::int64_t relayed = 0;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            sender->send(*chat);
        for (int i = 0; i < batch; ++i) {
            if (!receiver->next()) {
                state.SkipWithError("a text did not arrive");
                return;
            }
        }
        relayed += batch;
    }
    state.SetItemsProcessed(relayed);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(relayed), benchmark::Counter::kIsRate);
}
BENCHMARK(relayBetweenTwoDesks)->Arg(1)->Arg(64)->UseRealTime()->Unit(benchmark::kMicrosecond);

void memoryWithFiftyDesks(benchmark::State& state) {
    constexpr int kDesks = 50;
    for (auto _ : state) {
        HubsimProcess hubsim("show HOST1 Sports lines=24 hybrids=2 active=1\n", {"--quiet"});
        if (!hubsim.isRunning()) {
            state.SkipWithError(hubsim.error().c_str());
            return;
        }
        const long idle = residentKilobytes(hubsim.pid());
        std::vector<std::unique_ptr<DeskClient>> desks;
        for (int i = 0; i < kDesks; ++i) {
            desks.push_back(joinedDesk(hubsim, "desk" + std::to_string(i)));
            if (!desks.back()) {
                state.SkipWithError("cannot join");
                return;
            }
            desks.back()->send(RequestId::PostUpdateAll, {{"SSN_", 0}});
            desks.back()->drain();
        }
        const long busy = residentKilobytes(hubsim.pid());
        state.counters["rss_idle_kb"] = static_cast<double>(idle);
        state.counters["rss_50_desks_kb"] = static_cast<double>(busy);
        state.counters["kb_per_desk"] = static_cast<double>(busy - idle) / kDesks;
    }
}
BENCHMARK(memoryWithFiftyDesks)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

bool postChat(DeskClient& desk, const std::string& line) {
    return desk.send(RequestId::PostText, {{"SSN_", 0}, {"TTYP", 4}, {"LINE", 0}, {"TEXT", line}});
}

// One desk posts 100,000 chat lines at once to the one other desk of the show,
// which reads them as they come. Counter: texts per second, from the first
// posted to the last read.
void burstToOneReadingDesk(benchmark::State& state) {
    constexpr int kTexts = 100'000;
    for (auto _ : state) {
        HubsimProcess hubsim("show HOST1 Sports lines=24 hybrids=2 active=1\n", {"--quiet"});
        if (!hubsim.isRunning()) {
            state.SkipWithError(hubsim.error().c_str());
            return;
        }
        auto reader = joinedDesk(hubsim, "reader");
        auto sender = joinedDesk(hubsim, "sender");
        if (!reader || !sender) {
            state.SkipWithError("cannot join");
            return;
        }
        const auto started = Clock::now();
        std::thread flood([&] {
            for (int i = 0; i < kTexts; ++i)
                if (!postChat(*sender, chatLine("sender", "line " + std::to_string(i))))
                    return;
        });
        int received = 0;
        while (received < kTexts && reader->next())
            ++received;
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        flood.join();
        if (received < kTexts) {
            state.SkipWithError("a text did not arrive");
            return;
        }
        state.counters["texts_per_second"] = kTexts / seconds;
        state.counters["burst_s"] = seconds;
    }
}
BENCHMARK(burstToOneReadingDesk)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// One round of a working desk: a chat line, a caller field and the heartbeat's
// probe, timed from the probe until its answer, reading past the texts of the
// show that came before it. Negative when no answer came.
double screenerRound(DeskClient& desk, int round) {
    postChat(desk, chatLine("screener", "round " + std::to_string(round)));
    desk.send(RequestId::PostText, {{"SSN_", 0},
                                    {"TTYP", 0},
                                    {"LINE", round % 24},
                                    {"TEXT", "Caller " + std::to_string(round)}});
    const auto probed = Clock::now();
    desk.send(RequestId::EnumerateHostsForShow, {{"SHOW", std::string("Sports")}});
    while (auto message = desk.next()) {
        if (message->GetId() == 1 && message->GetIntByName("LAST") != 0)
            return std::chrono::duration<double, std::micro>(Clock::now() - probed).count();
    }
    return -1;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// How far a reader has come through a burst, for another thread to wait on.
class Progress {
public:
    void add() {
        const std::lock_guard lock(m_mutex);
        ++m_count;
        m_changed.notify_all();
    }
    void finish() {
        const std::lock_guard lock(m_mutex);
        m_done = true;
        m_changed.notify_all();
    }
    // Waits (bounded) until the count reaches `count` or the reader is done;
    // false once it is done.
    bool waitFor(int count) {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(10),
                           [&] { return m_done || m_count >= count; });
        return !m_done;
    }
    int count() {
        const std::lock_guard lock(m_mutex);
        return m_count;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count = 0;
    bool m_done = false;
};

// A desk posts 100,000 chat lines at once, while the desk of a screener who
// has left a box open reads nothing; a third desk works on, a round (chat
// line, caller field, heartbeat probe) at a time. Once the flooder has been
// held and the third desk has worked 200 rounds beside it, the box is closed
// and the reader reads on to the last text, the third desk working a round
// per 1,000 texts the reader takes. Counters: whether the flooder was held
// and how often anybody else was seen held; the probe's round trip while the
// reader read nothing (p50, max) and while the burst flowed (past the burst's
// texts that came before its answer); how long the reader took for the burst
// once it read again, how many of its texts it got, and whether hubsim let
// any desk go.
void burstBesideAStoppedReader(benchmark::State& state) {
    constexpr int kTexts = 100'000;
    constexpr std::size_t kRoundsWhileStopped = 200;
    constexpr int kTextsPerRound = 1'000;
    for (auto _ : state) {
        HubsimProcess hubsim("show HOST1 Sports lines=24 hybrids=2 active=1\n", {"--quiet"});
        if (!hubsim.isRunning()) {
            state.SkipWithError(hubsim.error().c_str());
            return;
        }
        ControlClient control(hubsim.controlPort());
        auto reader = joinedDesk(hubsim, "reader");
        auto flooder = joinedDesk(hubsim, "flooder");
        auto screener = joinedDesk(hubsim, "screener");
        if (!control.isConnected() || !reader || !flooder || !screener) {
            state.SkipWithError("cannot join");
            return;
        }

        std::thread flood([&] {
            for (int i = 0; i < kTexts; ++i)
                if (!postChat(*flooder, chatLine("flooder", "line " + std::to_string(i))))
                    return;
        });
        bool flooderHeld = false;
        int othersHeld = 0;
        std::vector<double> stopped;
        for (int round = 0; stopped.size() < kRoundsWhileStopped && round < kTexts; ++round) {
            const double roundTrip = screenerRound(*screener, round);
            const auto held = control.heldUsers();
            const auto flooderCount = std::count(held.begin(), held.end(), "flooder");
            othersHeld += static_cast<int>(static_cast<std::ptrdiff_t>(held.size()) - flooderCount);
            flooderHeld = flooderHeld || flooderCount > 0;
            if (roundTrip < 0)
                break;
            if (flooderHeld)
                stopped.push_back(roundTrip);
        }

        // The box is closed: the reader reads on to the burst's last text.
        Progress progress;
        const auto reading = Clock::now();
        double burstSeconds = 0;
        std::thread readerThread([&] {
            const std::string last = chatLine("flooder", "line " + std::to_string(kTexts - 1));
            while (auto message = reader->next()) {
                const char* text = message->GetStringByName("TEXT");
                if (!text || std::string_view(text).substr(0, 7) != "flooder")
                    continue;
                progress.add();
                if (text == last)
                    break;
            }
            burstSeconds = std::chrono::duration<double>(Clock::now() - reading).count();
            progress.finish();
        });
        std::vector<double> flowing;
        for (int round = 1; progress.waitFor(round * kTextsPerRound); ++round) {
            const double roundTrip =
                screenerRound(*screener, static_cast<int>(stopped.size()) + round);
            if (roundTrip < 0)
                break;
            flowing.push_back(roundTrip);
            const auto held = control.heldUsers();
            othersHeld += static_cast<int>(held.size()) -
                          static_cast<int>(std::count(held.begin(), held.end(), "flooder"));
        }
        readerThread.join();
        flood.join();
        const bool anyoneCut = control.command("sessions").lines.size() != 3;

        state.counters["flooder_held"] = flooderHeld ? 1 : 0;
        state.counters["others_held"] = othersHeld;
        state.counters["probe_stopped_p50_us"] = percentile(stopped, 0.5);
        state.counters["probe_stopped_max_us"] = percentile(stopped, 1.0);
        state.counters["probe_flowing_p50_us"] = percentile(flowing, 0.5);
        state.counters["probe_flowing_max_us"] = percentile(flowing, 1.0);
        state.counters["burst_s"] = burstSeconds;
        state.counters["reader_texts"] = progress.count();
        state.counters["anyone_cut"] = anyoneCut ? 1 : 0;
    }
}
BENCHMARK(burstBesideAStoppedReader)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// A repost of a desk's caller data: 48 fields of 1.5 kB.
void repostCallerData(DeskClient& desk) {
    for (int field = 0; field < 48; ++field)
        desk.send(RequestId::PostText, {{"SSN_", 0},
                                        {"TTYP", field % 4},
                                        {"LINE", field / 4},
                                        {"TEXT", std::string(1'500, 'r')}});
}

// A flood over 200 connections, a user each, in front of a desk that has
// stopped reading: each connection joins, posts 56 kB of caller texts and
// hangs up once ten more have come, while a screener works on at a person's
// pace, a round (chat line, caller field, heartbeat probe) each time another
// connection has posted and 100 ms on the server's clock, and once, halfway,
// a repost of its caller data. Counters: the probe's round trip (p50, max),
// the rounds, how often the screener was seen held and how often a flooder,
// and whether hubsim let the stopped desk go.
void probesBesideAFloodOverManyConnections(benchmark::State& state) {
    constexpr int kConnections = 200;
    constexpr int kTextsEach = 7;
    constexpr std::size_t kOpenAtOnce = 10;
    for (auto _ : state) {
        HubsimProcess hubsim("show HOST1 Sports lines=24 hybrids=2 active=1\n",
                             {"--quiet", "--manual-clock"});
        if (!hubsim.isRunning()) {
            state.SkipWithError(hubsim.error().c_str());
            return;
        }
        ControlClient control(hubsim.controlPort());
        auto stopped = joinedDesk(hubsim, "stopped");
        auto screener = joinedDesk(hubsim, "screener");
        if (!control.isConnected() || !stopped || !screener) {
            state.SkipWithError("cannot join");
            return;
        }
        stopped->shrinkReceiveBuffer();
        std::atomic<int> posted = 0;
        std::thread flood([&] {
            const std::string text(8000, 'x');
            std::deque<std::unique_ptr<DeskClient>> open;
            for (int i = 0; i < kConnections; ++i) {
                open.push_back(joinedDesk(hubsim, "flooder" + std::to_string(i)));
                if (!open.back())
                    break;
                for (int t = 0; t < kTextsEach; ++t)
                    open.back()->send(RequestId::PostText,
                                      {{"SSN_", 0}, {"TTYP", 0}, {"LINE", t}, {"TEXT", text}});
                if (open.size() > kOpenAtOnce) {
                    open.front()->drain();
                    open.pop_front();
                }
                ++posted;
            }
            posted = kConnections;
        });
        std::vector<double> roundTrips;
        int screenerHeld = 0;
        int floodHeld = 0;
        // A round each time another connection has posted.
        for (int round = 0; round < kConnections; ++round) {
            while (posted <= round)
                std::this_thread::yield();
            if (round == kConnections / 2)
                repostCallerData(*screener);
            const double roundTrip = screenerRound(*screener, round);
            if (roundTrip < 0)
                break;
            roundTrips.push_back(roundTrip);
            control.command("advance 0.1");
            const auto held = control.heldUsers();
            const auto screenerCount = std::count(held.begin(), held.end(), "screener");
            screenerHeld += static_cast<int>(screenerCount);
            floodHeld += static_cast<std::ptrdiff_t>(held.size()) > screenerCount ? 1 : 0;
        }
        flood.join();
        const auto sessions = control.command("sessions").lines;
        const bool stoppedCut = std::none_of(sessions.begin(), sessions.end(), [](const auto& row) {
            return row.starts_with("s1 ");
        });

        state.counters["probe_p50_us"] = percentile(roundTrips, 0.5);
        state.counters["probe_max_us"] = percentile(roundTrips, 1.0);
        state.counters["rounds"] = static_cast<double>(roundTrips.size());
        state.counters["screener_held"] = screenerHeld;
        state.counters["flood_held"] = floodHeld;
        state.counters["stopped_cut"] = stoppedCut ? 1 : 0;
    }
}
BENCHMARK(probesBesideAFloodOverManyConnections)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
