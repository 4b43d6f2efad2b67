// From the desk's construction to its greeting on the wire: a desk with a
// remembered server, user, password, show and attach choice starts, logs in,
// waits for the show, joins a 24-line show on hubsim, attaches and greets the
// show's other desks. The time runs from the main window's construction until
// another desk of the show has received "<b>Hi. I have joined the Show.".
// Goal: under 1 second; aim for 400 ms. Report the median of the repetitions.

#include "bench/desk/support/DeskMachine.h"

#include "desk/app/frmScora.h"

#include "tests/hubsim/DeskClient.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

const char* const World = R"(
user alice apw
user bob bpw
host HOST1
show HOST1 "Big Show" lines=24 hybrids=2 active=1
station HOST1 "Big Show" Studio producer
)";

bool receivesGreeting(hubsim::test::DeskClient& other) {
    while (const auto message = other.next(std::chrono::seconds(10))) {
        const std::string text = hubsim::test::summary(*message);
        if (text.rfind("21 ", 0) == 0 && text.find("I have joined the Show.") != std::string::npos)
            return true;
    }
    return false;
}

void StartToGreeting(benchmark::State& state) {
    static DeskMachine machine({World, QStringLiteral("Big Show"), QStringLiteral("HOST1")});
    if (!machine.isReady()) {
        state.SkipWithError("the control could not be registered or hubsim did not start");
        return;
    }
    for (auto _ : state) {
        hubsim::test::DeskClient other(machine.server().hubPort());
        if (!other.loginAndJoin("HOST1", "Big Show", "", "bob", "bpw")) {
            state.SkipWithError("the other desk could not join");
            return;
        }
        other.drain();

        const auto start = std::chrono::steady_clock::now();
        auto desk = std::make_unique<frmScora>();
        desk->endProgram = [](int) {
        };
        desk->load();
        const bool greeted = receivesGreeting(other);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        if (!greeted) {
            state.SkipWithError("no greeting reached the other desk");
            return;
        }
        desk->unload();
    }
}

BENCHMARK(StartToGreeting)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
