// hubsim under load, as a process on loopback: how many texts it relays per
// second between two desks of one show, and how much memory 50 desks cost it.

#include "tests/hubsim/DeskClient.h"
#include "tests/hubsim/HubsimProcess.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using hubsim::RequestId;
using hubsim::test::DeskClient;
using hubsim::test::HubsimProcess;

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

} // namespace
