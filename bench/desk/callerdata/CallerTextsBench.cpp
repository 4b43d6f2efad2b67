// What a desk attached to a 24-line show on hubsim costs to take in the texts
// of the other desks:
// - ReceivedTexts: 100,000 texts posted by a second desk of the show (caller
//   fields or chat lines), each through the link control's dispatch into the
//   grid or the chat and the application log; texts_per_s with the log file
//   on and off; goal with the file on: 20,000 a second (Release).
//   gui_cpu_s is the GUI thread's CPU time over the run, process_cpu_s the
//   whole process's (the link control's threads, and the sending peer's
//   too); goal for 100,000 caller fields: no more than about 5 s of the
//   process;
// - TextsBesideBusyPrograms: 40,000 caller fields as ReceivedTexts (log
//   file on), with busy loops beside the desk (busy: how many, pinned to the
//   processors the benchmark may use in turn: run it under taskset to give
//   the desk fewer); goal with 2 loops on the desk's 2 processors: 5,000
//   texts a second. hubsim stands for a server on another machine: it keeps
//   every processor;
// - LoneChatLines: chat lines from a second desk, one every 50 ms, so each
//   comes alone (20 peers chatting a line every second): 50 into an emptied
//   history, then 200 into the full one, each of which cuts the oldest.
//   gui_ms_per_line is the desk's GUI thread's CPU time per line of the full
//   history (taking the line in, applying it to the chat box, the repaint),
//   over what the thread spends in as many stretches without a line;
//   desk_ms_per_line the same for the whole desk (its GUI thread and the link
//   control's threads, not the sending peer's), and desk_ms_median_line the
//   median line's, which a few seconds in which the machine's host holds
//   the desk back do not move; first_lines_desk_ms_per_line that of the 50
//   lines that fill the history, whose view's scroll bar changes with each.
//   The desk's window is shown, as the program shows it, so that the chat
//   box paints each line; its event loop runs throughout, and the peer posts
//   from a thread of its own at each line's time. Goal: a line of the full
//   history at most 0.8 ms of the desk (desk_ms_per_line);
// - FieldLatency: one caller field at a time from the second desk, until the
//   desk's grid shows it, next to hubsim's relay of the same text to a bare
//   peer in the same run (relay_p50_us, desk_p50_us ...); goal: the desk's p50
//   at most twice the relay's. post_p50_us is this desk's own post of a
//   caller field until a bare peer has it, so a field typed on one desk
//   reaches another's grid in about post + desk - relay.

#include "bench/common/BusyPrograms.h"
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
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <pthread.h>
#include <time.h>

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
constexpr int TextsPerBusyRun = 40'000;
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

// A chat line as bob's desk posts it.
std::string chatLineOfBob(const std::string& body) {
    return std::string("bob\x02") + "0\x02" + "0\x03" + body;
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
        return {ChatType, 0, chatLineOfBob("line " + number)};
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
    Flood(DeskClient& sender, bool chat, int texts)
        : m_thread([this, &sender, chat, texts] { send(sender, chat, texts); }) {}
    ~Flood() {
        m_confirmed = TextsPerRun;
        m_thread.join();
    }
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;

    void confirmBatch() { ++m_confirmed; }
    bool failed() const { return m_failed; }

private:
    void send(DeskClient& sender, bool chat, int texts) {
        for (int batch = 0; batch < texts / TextsPerBatch; ++batch) {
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

double threadCpuSeconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// The GUI thread's and the whole process's CPU time over one stretch.
class CpuWatch {
public:
    CpuWatch()
        : m_gui(threadCpuSeconds(CLOCK_THREAD_CPUTIME_ID))
        , m_process(threadCpuSeconds(CLOCK_PROCESS_CPUTIME_ID)) {}
    double gui() const { return threadCpuSeconds(CLOCK_THREAD_CPUTIME_ID) - m_gui; }
    double process() const { return threadCpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - m_process; }

private:
    double m_gui;
    double m_process;
};

// The texts per second of `texts` texts from a second desk, or 0 when the
// desk did not take in every one.
double takeInTexts(benchmark::State& state, frmScora& desk, bool chat, int texts) {
    const std::unique_ptr<DeskClient> sender = joinedPeer("bob", "bpw");
    if (!sender) {
        state.SkipWithError("the second desk did not join");
        return 0;
    }
    bench::runEventLoopFor(500ms);
    const auto start = Clock::now();
    const CpuWatch cpu;
    bool complete = true;
    {
        Flood flood(*sender, chat, texts);
        for (int batch = 0; complete && batch < texts / TextsPerBatch; ++batch) {
            const int lastOfBatch = (batch + 1) * TextsPerBatch - 1;
            const RunText last = runText(lastOfBatch, chat);
            complete = bench::pumpUntil(
                [&] {
                    return runNumber(recordField(desk, static_cast<CallerField>(last.type),
                                                 last.line)) >= s_runBase + lastOfBatch;
                },
                120s);
            flood.confirmBatch();
        }
        complete = complete && !flood.failed();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["gui_cpu_s"] = cpu.gui();
    state.counters["process_cpu_s"] = cpu.process();
    s_runBase += texts;
    if (!complete) {
        state.SkipWithError("the desk did not take in every text");
        return 0;
    }
    state.SetIterationTime(seconds);
    return texts / seconds;
}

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
        const double rate = takeInTexts(state, *desk, chat, TextsPerRun);
        if (rate == 0)
            break;
        state.counters["texts_per_s"] = rate;
    }
    objSysLogger().setLogToFile(false);
}

void TextsBesideBusyPrograms(benchmark::State& state) {
    frmScora* desk = attachedDesk();
    if (!desk) {
        state.SkipWithError("the desk did not attach to the show");
        return;
    }
    objSysLogger().setLogToFile(true);
    for (auto _ : state) {
        const bench::BusyLoops busy(static_cast<int>(state.range(0)));
        const double rate = takeInTexts(state, *desk, false, TextsPerBusyRun);
        if (rate == 0)
            break;
        state.counters["texts_per_s"] = rate;
    }
    objSysLogger().setLogToFile(false);
}

// The desk's window shown for a while; the other benchmarks measure the
// desk unseen, as they always have.
class ShownDesk {
public:
    explicit ShownDesk(frmScora& desk)
        : m_desk(desk) {
        m_desk.show();
    }
    ~ShownDesk() { m_desk.hide(); }
    ShownDesk(const ShownDesk&) = delete;
    ShownDesk& operator=(const ShownDesk&) = delete;

private:
    frmScora& m_desk;
};

// The desk's processor time at one moment: the whole process's, its GUI
// thread's, and the sending peer's thread's (which is not the desk's).
struct CpuSample {
    double process = 0;
    double gui = 0;
    double peer = 0;
};

// Posts chat lines of a peer from a thread of its own, each at its time, so
// that the GUI thread's time is the desk's alone: the desk's event loop runs
// throughout, as the program's does, and wakes for the lines only. Just
// before each line (or at a mark without one) it notes the desk's processor
// time, so that each line's stretch can be told apart.
class ChatPoster {
public:
    explicit ChatPoster(DeskClient& sender)
        : m_sender(sender)
        , m_thread([this] { run(); }) {
        pthread_getcpuclockid(pthread_self(), &m_guiClock);
    }
    ~ChatPoster() {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    ChatPoster(const ChatPoster&) = delete;
    ChatPoster& operator=(const ChatPoster&) = delete;

    // `body` posted at `when`; without one, only the desk's time is noted then.
    void post(std::optional<std::string> body, Clock::time_point when) {
        {
            const std::lock_guard lock(m_mutex);
            m_posts.push_back({std::move(body), when});
        }
        m_wake.notify_one();
    }
    bool failed() const { return m_failed; }
    // What was noted since the last call.
    std::vector<CpuSample> takeSamples() {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_samples, {});
    }

private:
    struct Post {
        std::optional<std::string> body;
        Clock::time_point when;
    };

    void run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_posts.empty(); });
            if (m_stop || m_wake.wait_until(lock, m_posts.front().when, [this] { return m_stop; }))
                return;
            const std::optional<std::string> body = std::move(m_posts.front().body);
            m_posts.pop_front();
            m_samples.push_back({threadCpuSeconds(CLOCK_PROCESS_CPUTIME_ID),
                                 threadCpuSeconds(m_guiClock),
                                 threadCpuSeconds(CLOCK_THREAD_CPUTIME_ID)});
            lock.unlock();
            if (body && !postText(m_sender, ChatType, 0, chatLineOfBob(*body)))
                m_failed = true;
            lock.lock();
        }
    }

    DeskClient& m_sender;
    clockid_t m_guiClock{};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Post> m_posts;
    std::vector<CpuSample> m_samples;
    bool m_stop = false;
    std::atomic<bool> m_failed{false};
    std::thread m_thread;
};

constexpr auto LineSpacing = 50ms;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The desk's processor time in ms over each stretch between two samples.
struct Stretches {
    std::vector<double> gui;
    std::vector<double> desk;
};

Stretches stretchesBetween(const std::vector<CpuSample>& samples) {
    Stretches stretches;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const CpuSample& from = samples[i - 1];
        const CpuSample& to = samples[i];
        stretches.gui.push_back(1000 * (to.gui - from.gui));
        stretches.desk.push_back(1000 * ((to.process - from.process) - (to.peer - from.peer)));
    }
    return stretches;
}

double mean(const std::vector<double>& values) {
    double sum = 0;
    for (const double value : values)
        sum += value;
    return sum / static_cast<double>(values.size());
}

// `count` stretches of LineSpacing, each begun by a line of the peer (or,
// without lines, by a mark only); empty when a line was not shown.
Stretches lineStretches(frmScora& desk, ChatPoster& poster, int count, bool withLines) {
    std::string last;
    const Clock::time_point first = Clock::now() + LineSpacing;
    // One mark more than lines: it ends the last line's stretch.
    for (int n = 0; n <= count; ++n) {
        std::optional<std::string> body;
        if (withLines && n < count) {
            last = "lone " + std::to_string(s_runBase++);
            body = last;
        }
        poster.post(body, first + n * LineSpacing);
    }
    bench::runEventLoopFor((count + 2) * LineSpacing);
    const std::vector<CpuSample> samples = poster.takeSamples();
    if (poster.failed() || samples.size() != static_cast<std::size_t>(count) + 1 ||
        (withLines && !desk.MessageWindow.text().contains(QString::fromStdString(last))))
        return {};
    return stretchesBetween(samples);
}

// What a line costs the desk over what it spends in a stretch without one
// (its clocks): the mean, and the median, which a few seconds in which the
// machine's host holds the desk back do not move.
struct LineCost {
    double gui = 0;
    double desk = 0;
    double medianDesk = 0;
};

LineCost lineCost(const Stretches& lines, const Stretches& idle) {
    return {mean(lines.gui) - mean(idle.gui), mean(lines.desk) - mean(idle.desk),
            median(lines.desk) - median(idle.desk)};
}

void LoneChatLines(benchmark::State& state) {
    constexpr int HistoryLines = 50;
    constexpr int Lines = 200;
    frmScora* desk = attachedDesk();
    if (!desk) {
        state.SkipWithError("the desk did not attach to the show");
        return;
    }
    const std::unique_ptr<DeskClient> sender = joinedPeer("bob", "bpw");
    if (!sender) {
        state.SkipWithError("the second desk did not join");
        return;
    }
    const ShownDesk shown(*desk);
    ChatPoster poster(*sender);
    bench::runEventLoopFor(500ms);
    for (auto _ : state) {
        const Stretches idle = lineStretches(*desk, poster, Lines, false);
        // From an empty history: each line also grows the view's scroll
        // range, and its scroll bar is painted again.
        desk->MessageWindow.setText(QString());
        desk->state.callerData.ChatLineCount = 0;
        const Stretches growing = lineStretches(*desk, poster, HistoryLines, true);
        // The history full, as it stays after a show's first lines: each line
        // cuts the oldest.
        const Stretches full = lineStretches(*desk, poster, Lines, true);
        if (idle.desk.empty() || growing.desk.empty() || full.desk.empty()) {
            state.SkipWithError("the desk did not show the chat lines");
            return;
        }
        const LineCost cost = lineCost(full, idle);
        state.counters["gui_ms_per_line"] = cost.gui;
        state.counters["desk_ms_per_line"] = cost.desk;
        state.counters["desk_ms_median_line"] = cost.medianDesk;
        state.counters["first_lines_desk_ms_per_line"] = lineCost(growing, idle).desk;
    }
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
BENCHMARK(TextsBesideBusyPrograms)
    ->ArgName("busy")
    ->Arg(0)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK(LoneChatLines)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(FieldLatency)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarksThenUnload(argc, argv, desk);
}
