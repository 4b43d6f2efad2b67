// The application log under load, all three outputs on: the daily file in a
// temporary folder, the stream with a client on 127.0.0.1 and syslog to a
// receiver on 127.0.0.1. The client and the receiver read on a thread of their
// own, as the real ones are other programs: the GUI thread does only what the
// desk's would.
//
// QuickLogAllOutputs: entries per second through QuickLog_SendToDll (the
// goal: at least 100,000), the event loop run every 64 entries as the desk's
// would between handlers. datagrams_received and stream_lines_received are the
// shares of the entries that reached the readers by the end.
//
// QuickLogWithStalledClient: the same, one entry per turn of the event loop,
// while one more stream client has stopped reading, so that its backlog fills
// and the stream cuts it off part way. The logger works on the desk's thread
// (only the stream's new backlog blocks are made on a thread of their own),
// inside each QuickLog call and in the turns of the event loop that send what
// those calls queued (the syslog batch, the stream's socket writes, the file's
// commit). A stall is one such stretch in
// which the desk's thread can do nothing else: one log call or one turn of
// the event loop.
//   max_stall_ms      the longest stall on the wall clock (the goal: under 2 ms)
//   max_log_call_ms   the longest log call alone
//   max_stall_cpu_ms  the CPU time of the stall that took the most CPU: the
//                     logger's longest piece of work
//   max_unpreempted_stall_ms  the longest stall in which the scheduler did not
//                     take the processor away (no involuntary switch)
//   turns_over_2ms    the stalls above the goal
//   faults_per_entry  the page faults (minor and major) the GUI thread took
//                     in the stalls, per entry (per send, per stretch)
//   max_stall_faults  the most page faults of one stall
//   unpreempted_stall_faults  the page faults of the longest unpreempted stall
//   slow_stalls_faulting  of the unpreempted stalls over 1 ms, the share that
//                     took a page fault
// A page the process touches for the first time costs tens of microseconds on
// a virtual machine, and now and then milliseconds; memory taken back from the
// system after it was given up costs as much. In a fresh process the stalled
// client's first backlog is such memory (about a thousand faults, once),
// touched first by the stream's block preparer, not by the desk's thread: the
// faults left in the log calls are those of Qt's own socket buffer and of the
// first call's first allocations. In StreamCutOff the sends come without a
// turn between, faster than the preparer makes blocks on a busy machine, and
// the desk's thread makes about half of them itself.
// stalled_client:0 is the same without the stalled client, for comparison: on a
// busy machine the scheduler alone makes stalls of several milliseconds, and
// the network processing of the receivers on 127.0.0.1 is charged to the
// sending thread's CPU time.
//
// CpuOnlyStretches: the machine's own floor under the same counters: as many
// stretches as QuickLogWithStalledClient has, each of them arithmetic alone
// of about the length of a log call (no system call, no memory beyond the
// stack, no page fault). Interrupts, and a processor that the host of a
// virtual machine gives to another machine, are no switch the thread sees:
// these stretches show how long an "unpreempted" stall gets on the machine
// with no logger in it.
//
// StreamCutOff: the stream alone, each iteration a client that stops reading
// and is cut off once its backlog is full, 4000-byte lines sent without a turn
// of the event loop between (the quickest way to the cut), then 64 turns. The
// same counters over the sends, the one that cuts the client off among them,
// and the turns after: the stalls of the cut alone, which the other stalls of
// a long run hide on a busy machine.

#include "desk/logging/LocalAddress.h"
#include "desk/logging/clsSysLogger.h"
#include "desk/logging/clsXceedSend.h"
#include "desk/state/SessionState.h"

#include "bench/desk/logging/OutputReaders.h"
#include "tests/desk/logging/StalledStreamClient.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include <sys/resource.h>
#include <time.h>

namespace {

using Clock = std::chrono::steady_clock;

// One stretch of the GUI thread: its wall time, its CPU time (a stretch that
// took long on the wall clock but little CPU was the system's scheduling, not
// the logger's work) and whether the scheduler preempted it.
class Stretch {
public:
    Stretch()
        : m_usage(threadUsage())
        , m_cpu(threadCpuMs())
        , m_start(Clock::now()) {}

    struct Measure {
        double wallMs;
        double cpuMs;
        bool preempted;
        long faults;
    };

    Measure end() const {
        const auto now = Clock::now();
        const double cpu = threadCpuMs();
        const rusage usage = threadUsage();
        return {std::chrono::duration<double, std::milli>(now - m_start).count(), cpu - m_cpu,
                usage.ru_nivcsw != m_usage.ru_nivcsw,
                usage.ru_minflt + usage.ru_majflt - m_usage.ru_minflt - m_usage.ru_majflt};
    }

private:
    static double threadCpuMs() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
    }

    static rusage threadUsage() {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return usage;
    }

    rusage m_usage;
    double m_cpu;
    Clock::time_point m_start;
};

// The longest stalls of a run.
class StallRecord {
public:
    void addLogCall(const Stretch::Measure& stall) {
        add(stall);
        m_longestLogMs = std::max(m_longestLogMs, stall.wallMs);
    }

    void add(const Stretch::Measure& stall) {
        m_longestMs = std::max(m_longestMs, stall.wallMs);
        m_longestCpuMs = std::max(m_longestCpuMs, stall.cpuMs);
        m_faults += stall.faults;
        m_mostFaults = std::max(m_mostFaults, stall.faults);
        if (!stall.preempted && stall.wallMs > m_longestUnpreemptedMs) {
            m_longestUnpreemptedMs = stall.wallMs;
            m_longestUnpreemptedFaults = stall.faults;
        }
        if (!stall.preempted && stall.wallMs > 1.0) {
            ++m_slowUnpreempted;
            if (stall.faults > 0)
                ++m_slowUnpreemptedFaulting;
        }
        if (stall.wallMs > 2.0)
            ++m_over2ms;
    }

    void report(benchmark::State& state, std::int64_t entries) const {
        state.counters["max_stall_ms"] = m_longestMs;
        state.counters["max_log_call_ms"] = m_longestLogMs;
        state.counters["max_stall_cpu_ms"] = m_longestCpuMs;
        state.counters["max_unpreempted_stall_ms"] = m_longestUnpreemptedMs;
        state.counters["turns_over_2ms"] = m_over2ms;
        state.counters["faults_per_entry"] =
            entries > 0 ? static_cast<double>(m_faults) / static_cast<double>(entries) : 0.0;
        state.counters["max_stall_faults"] = static_cast<double>(m_mostFaults);
        state.counters["unpreempted_stall_faults"] = static_cast<double>(m_longestUnpreemptedFaults);
        state.counters["slow_stalls_faulting"] =
            m_slowUnpreempted > 0 ? static_cast<double>(m_slowUnpreemptedFaulting) /
                                        static_cast<double>(m_slowUnpreempted)
                                  : 0.0;
    }

private:
    double m_longestMs = 0;
    double m_longestLogMs = 0;
    double m_longestCpuMs = 0;
    double m_longestUnpreemptedMs = 0;
    int m_over2ms = 0;
    long m_faults = 0;
    long m_mostFaults = 0;
    long m_longestUnpreemptedFaults = 0;
    int m_slowUnpreempted = 0;
    int m_slowUnpreemptedFaulting = 0;
};

const QString Entry = QStringLiteral("PostLineButton - Session=0,Line=2,Column=1");

// The length of the stream line that QuickLog_SendToDll(message) makes.
qsizetype streamLineSize(const QString& message) {
    clsSystemLogEntry entry;
    entry.enmMessageType = 2002;
    entry.strLogDate = QStringLiteral("2000-01-01");
    entry.strLogTime = QStringLiteral("00:00:00");
    entry.strServerIP = QStringLiteral("127.0.0.1:9998");
    entry.strMessageSource = QStringLiteral("Scora35Client:UserEvents");
    entry.strRemoteDeviceConn = localIPAddress();
    entry.strMessage = QStringLiteral("Send To Dll - ") + message;
    return LogLine(entry).size();
}

// The logger with its three outputs and their readers.
class LoadedLogger {
public:
    LoadedLogger() {
        m_session.strAppFolder = m_folder.path() + QLatin1Char('/');
        m_session.ServerAddress = QStringLiteral("127.0.0.1:9998");
        m_logger = std::make_unique<clsSysLogger>(SysLoggerDesk{&m_session, nullptr, nullptr});
        m_logger->setStreamListenAddress(QHostAddress::LocalHost);
        m_logger->setSysLogPort(0);
        m_logger->setLogToFile(true);
        m_logger->setLogToPort(true);
        m_readers = std::make_unique<OutputReaders>(port());
        m_logger->setSysLogRemotePort(m_readers->sysLogPort());
        m_logger->setSysLogUDP(QStringLiteral("127.0.0.1"), true);
        while (m_logger->stream()->connectionCount() < 1)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            10);
    }

    clsSysLogger& logger() { return *m_logger; }
    std::uint16_t port() const { return m_logger->stream()->listeningPort(); }

    // What reached the readers, as shares of entries; waits a little for the
    // last ones on their way.
    void reportDelivery(benchmark::State& state, std::int64_t entries, qsizetype lineSize) {
        if (entries == 0)
            return;
        const auto until = Clock::now() + std::chrono::seconds(2);
        while (Clock::now() < until &&
               (m_readers->datagrams() < entries || m_readers->streamBytes() < entries * lineSize))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        state.counters["datagrams_received"] =
            static_cast<double>(m_readers->datagrams()) / static_cast<double>(entries);
        state.counters["stream_lines_received"] = static_cast<double>(m_readers->streamBytes()) /
                                                  static_cast<double>(lineSize) /
                                                  static_cast<double>(entries);
    }

private:
    QTemporaryDir m_folder;
    SessionState m_session;
    std::unique_ptr<clsSysLogger> m_logger;
    std::unique_ptr<OutputReaders> m_readers;
};

void QuickLogAllOutputs(benchmark::State& state) {
    LoadedLogger loaded;
    std::int64_t entries = 0;
    for (auto _ : state) {
        loaded.logger().QuickLog_SendToDll(Entry);
        if (++entries % 64 == 0)
            QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(entries);
    loaded.reportDelivery(state, entries, streamLineSize(Entry));
}
BENCHMARK(QuickLogAllOutputs)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);

void QuickLogWithStalledClient(benchmark::State& state) {
    LoadedLogger loaded;
    std::unique_ptr<logging_testing::StalledStreamClient> stalled;
    if (state.range(0) != 0)
        stalled = std::make_unique<logging_testing::StalledStreamClient>(loaded.port());
    while (loaded.logger().stream()->connectionCount() < 1 + state.range(0))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    const QString longEntry = Entry + QString(400, QLatin1Char('x'));
    StallRecord stalls;
    std::int64_t entries = 0;
    for (auto _ : state) {
        const Stretch logCall;
        loaded.logger().QuickLog_SendToDll(longEntry);
        stalls.addLogCall(logCall.end());
        const Stretch turn;
        QCoreApplication::processEvents();
        stalls.add(turn.end());
        ++entries;
    }
    state.SetItemsProcessed(entries);
    stalls.report(state, entries);
    state.counters["clients_left"] = loaded.logger().stream()->connectionCount();
}
BENCHMARK(QuickLogWithStalledClient)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(40000)
    ->ArgName("stalled_client")
    ->Arg(1)
    ->Arg(0);

void CpuOnlyStretches(benchmark::State& state) {
    StallRecord stalls;
    std::int64_t stretches = 0;
    double value = 1.0;
    for (auto _ : state) {
        const Stretch stretch;
        for (int step = 0; step < 4000; ++step) {
            value = value * 1.0000001 + 1e-9;
            benchmark::DoNotOptimize(value);
        }
        stalls.add(stretch.end());
        ++stretches;
    }
    stalls.report(state, stretches);
}
BENCHMARK(CpuOnlyStretches)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(80000);

void StreamCutOff(benchmark::State& state) {
    clsXceedSend stream;
    stream.setListenAddress(QHostAddress::LocalHost);
    stream.StartListeningForConnections(0);
    StallRecord stalls;
    std::int64_t sends = 0;
    for (auto _ : state) {
        state.PauseTiming();
        logging_testing::StalledStreamClient stalled(stream.listeningPort());
        while (stream.connectionCount() < 1)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            10);
        state.ResumeTiming();
        while (stream.connectionCount() == 1) {
            const QByteArray line(4000, 'c');
            const Stretch send;
            stream.SendToConnections(line, false);
            stalls.addLogCall(send.end());
            ++sends;
        }
        for (int turns = 0; turns < 64; ++turns) {
            const Stretch turn;
            QCoreApplication::processEvents();
            stalls.add(turn.end());
        }
    }
    stalls.report(state, sends);
}
BENCHMARK(StreamCutOff)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
