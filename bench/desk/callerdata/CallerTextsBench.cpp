// What a desk attached to a 24-line show on hubsim costs to take in the texts
// of the other desks:
// - ReceivedTexts: 100,000 texts posted by a second desk of the show (caller
//   fields or chat lines), each through the link control's dispatch into the
//   grid or the chat and the application log; texts_per_s with the log file
//   on and off; goal with the file on: 20,000 a second (Release);
// - FieldLatency: one caller field at a time from the second desk, until the
//   desk's grid shows it, next to hubsim's relay of the same text to a bare
//   peer in the same run (relay_p50_us, desk_p50_us ...); goal: the desk's p50
//   at most twice the relay's. post_p50_us is this desk's own post of a
//   caller field until a bare peer has it, so a field typed on one desk
//   reaches another's grid in about post + desk - relay.

#include "bench/desk/support/AttachedDesk.h"
#include "bench/desk/support/DeskMachine.h"

#include "desk/app/frmScora.h"
#include "desk/callerdata/CallerGridFields.h"
#include "desk/callerdata/CallerRecordFields.h"
#include "desk/callerdata/CallerTextPost.h"
#include "desk/logging/objSysLogger.h"

#include "tests/hubsim/DeskClient.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using hubsim::RequestId;
using hubsim::test::DeskClient;

const char* const World = R"(
user alice apw
user bob bpw
user carol cpw
host HOST1
show HOST1 "Late Night" lines=24 hybrids=2 active=1
)";

constexpr int Lines = 24;
constexpr int TextsPerRun = 100'000;
constexpr int TextsPerBatch = 10'000;
constexpr int ChatType = 4;

DeskMachine& machine() {
    static DeskMachine instance({World, QStringLiteral("Late Night"), QStringLiteral("HOST1")});
    return instance;
}

std::unique_ptr<frmScora> desk;

frmScora* attachedDesk() {
    if (!desk)
        desk = bench::loadAttachedDesk(machine(), Lines);
    return desk.get();
}

std::unique_ptr<DeskClient> joinedPeer(const char* user, const char* password) {
    auto peer = std::make_unique<DeskClient>(machine().server().hubPort());
    if (!peer->loginAndJoin("HOST1", "Late Night", "", user, password))
        return nullptr;
    return peer;
}

bool postText(DeskClient& peer, int type, int line, const std::string& text) {
    return peer.send(RequestId::PostText,
                     {{"SSN_", 0}, {"TTYP", type}, {"LINE", line}, {"TEXT", text}});
}

QString recordField(const frmScora& desk, CallerField field, int line) {
    return CallerRecordField(desk.state.callerData.CallerRecords[static_cast<std::size_t>(line)],
                             field);
}

// Text n of a run: a caller field of line n mod 24, or a chat line. The last
// of each batch is always a caller field, so the desk's record tells when it
// has taken in the whole batch.
struct RunText {
    int type;
    int line;
    std::string text;
};

// Texts are numbered on across runs, so that no cell holds a number of the
// run being measured before its text has come.
int s_runBase = 0;

RunText runText(int n, bool chat) {
    const bool lastOfBatch = n % TextsPerBatch == TextsPerBatch - 1;
    const std::string number = std::to_string(s_runBase + n);
    if (chat && !lastOfBatch)
        return {ChatType, 0, std::string("bob\x02") + "0\x02" + "0\x03" + "line " + number};
    return {n % 4, n % Lines, "Caller " + number};
}

// The n of "Caller n", or -1. Its cell may have been overwritten by a later
// text of the run already, whose n is greater.
int runNumber(const QString& field) {
    const QString prefix = QStringLiteral("Caller ");
    bool isNumber = false;
    const int n = field.startsWith(prefix) ? field.mid(prefix.size()).toInt(&isNumber) : -1;
    return isNumber ? n : -1;
}

// Sends the run from a thread of its own, at most two batches ahead of what
// the desk has confirmed, so that hubsim's buffer for the desk stays small.
class Flood {
public:
    Flood(DeskClient& sender, bool chat)
        : m_thread([this, &sender, chat] { send(sender, chat); }) {}
    ~Flood() {
        m_confirmed = TextsPerRun;
        m_thread.join();
    }
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;

    void confirmBatch() { ++m_confirmed; }
    bool failed() const { return m_failed; }

private:
    void send(DeskClient& sender, bool chat) {
        for (int batch = 0; batch < TextsPerRun / TextsPerBatch; ++batch) {
            while (batch - m_confirmed > 2)
                std::this_thread::sleep_for(1ms);
            for (int n = batch * TextsPerBatch; n < (batch + 1) * TextsPerBatch; ++n) {
                const RunText text = runText(n, chat);
                if (!postText(sender, text.type, text.line, text.text)) {
                    m_failed = true;
                    return;
                }
            }
        }
    }

    std::atomic<int> m_confirmed{0};
    std::atomic<bool> m_failed{false};
    std::thread m_thread;
};

void ReceivedTexts(benchmark::State& state) {
    const bool chat = state.range(0) == 1;
    const bool logFile = state.range(1) == 1;
    frmScora* desk = attachedDesk();
    if (!desk) {
        state.SkipWithError("the desk did not attach to the show");
        return;
    }
    objSysLogger().setLogToFile(logFile);
    if (objSysLogger().LogToFile() != logFile) {
        state.SkipWithError("the log file could not be switched");
        return;
    }
    for (auto _ : state) {
        const std::unique_ptr<DeskClient> sender = joinedPeer("bob", "bpw");
        if (!sender) {
            state.SkipWithError("the second desk did not join");
            return;
        }
        bench::runEventLoopFor(500ms);
        const auto start = Clock::now();
        bool complete = true;
        {
            Flood flood(*sender, chat);
            for (int batch = 0; complete && batch < TextsPerRun / TextsPerBatch; ++batch) {
                const int lastOfBatch = (batch + 1) * TextsPerBatch - 1;
                const RunText last = runText(lastOfBatch, chat);
                complete = bench::pumpUntil(
                    [&] {
                        return runNumber(recordField(*desk, static_cast<CallerField>(last.type),
                                                     last.line)) >= s_runBase + lastOfBatch;
                    },
                    120s);
                flood.confirmBatch();
            }
            complete = complete && !flood.failed();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        s_runBase += TextsPerRun;
        if (!complete) {
            state.SkipWithError("the desk did not take in every text");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["texts_per_s"] = TextsPerRun / seconds;
    }
    objSysLogger().setLogToFile(false);
}

// Stamps the moment the grid shows `expected` in the cell of a caller field.
class GridProbe {
public:
    explicit GridProbe(frmScora& desk)
        : m_desk(desk)
        , m_previous(desk.DataGrid.cellChanged) {
        desk.DataGrid.cellChanged = [this](int row, int col) {
            m_previous.raise(0, row, col);
            if (m_desk.DataGrid.textMatrix(row, col) == m_expected)
                m_shown = Clock::now();
        };
    }
    ~GridProbe() { m_desk.DataGrid.cellChanged = m_previous; }
    GridProbe(const GridProbe&) = delete;
    GridProbe& operator=(const GridProbe&) = delete;

    void expect(const QString& text) {
        m_expected = text;
        m_shown.reset();
    }
    // Runs the event loop until the text is shown: the time it was shown.
    std::optional<Clock::time_point> waitShown() {
        bool late = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] { late = true; });
        guard.start(5s);
        while (!m_shown && !late)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return m_shown;
    }

private:
    frmScora& m_desk;
    forms::Event<int, int> m_previous;
    QString m_expected;
    std::optional<Clock::time_point> m_shown;
};

// The text that `peer` receives next, or false within the bound.
bool receives(DeskClient& peer, const std::string& text) {
    for (;;) {
        const auto message = peer.next(5s);
        if (!message)
            return false;
        if (hubsim::test::summary(*message).find("'" + text + "'") != std::string::npos)
            return true;
    }
}

double percentileMicroseconds(std::vector<Clock::duration> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    return std::chrono::duration<double, std::micro>(samples[index]).count();
}

void FieldLatency(benchmark::State& state) {
    constexpr int Samples = 1000;
    frmScora* desk = attachedDesk();
    if (!desk) {
        state.SkipWithError("the desk did not attach to the show");
        return;
    }
    objSysLogger().setLogToFile(true);
    const std::unique_ptr<DeskClient> sender = joinedPeer("bob", "bpw");
    const std::unique_ptr<DeskClient> watcher = joinedPeer("carol", "cpw");
    if (!sender || !watcher) {
        state.SkipWithError("the bare peers did not join");
        return;
    }
    bench::runEventLoopFor(500ms);
    GridProbe probe(*desk);
    std::vector<Clock::duration> relay;
    std::vector<Clock::duration> toDesk;
    std::vector<Clock::duration> fromDesk;
    for (auto _ : state) {
        for (int n = 0; n < Samples; ++n) {
            const int line = n % Lines;
            const auto field = static_cast<int>(CallerField::Name);
            // The relay to a bare peer, the desk idle meanwhile.
            const std::string relayed = "Relayed " + std::to_string(n);
            auto start = Clock::now();
            if (!postText(*sender, field, line, relayed) || !receives(*watcher, relayed)) {
                state.SkipWithError("the bare peer did not receive a text");
                return;
            }
            relay.push_back(Clock::now() - start);
            probe.expect(QString::fromStdString(relayed));
            if (!probe.waitShown()) {
                state.SkipWithError("the desk did not show a text");
                return;
            }

            // The same way to the desk's grid.
            const std::string shown = "Shown " + std::to_string(n);
            probe.expect(QString::fromStdString(shown));
            start = Clock::now();
            if (!postText(*sender, field, line, shown)) {
                state.SkipWithError("the second desk could not post");
                return;
            }
            const auto when = probe.waitShown();
            if (!when || !receives(*watcher, shown)) {
                state.SkipWithError("the desk did not show a text");
                return;
            }
            toDesk.push_back(*when - start);

            // This desk's own post, until a bare peer has it.
            const std::string posted = "Posted " + std::to_string(n);
            start = Clock::now();
            PostCallerField(desk->callerData(), CallerField::Location, line,
                            QString::fromStdString(posted));
            if (!receives(*watcher, posted) || !receives(*sender, posted)) {
                state.SkipWithError("the desk's post did not arrive");
                return;
            }
            fromDesk.push_back(Clock::now() - start);
        }
    }
    state.counters["relay_p50_us"] = percentileMicroseconds(relay, 0.5);
    state.counters["relay_p99_us"] = percentileMicroseconds(relay, 0.99);
    state.counters["desk_p50_us"] = percentileMicroseconds(toDesk, 0.5);
    state.counters["desk_p99_us"] = percentileMicroseconds(toDesk, 0.99);
    state.counters["post_p50_us"] = percentileMicroseconds(fromDesk, 0.5);
    state.counters["post_p99_us"] = percentileMicroseconds(fromDesk, 0.99);
    objSysLogger().setLogToFile(false);
}

// Arguments: chat (0: caller fields, 1: chat lines), log file (0: off, 1: on).
BENCHMARK(ReceivedTexts)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->ArgNames({"chat", "log_file"})
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK(FieldLatency)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarksThenUnload(argc, argv, desk);
}
