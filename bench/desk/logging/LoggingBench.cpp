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
// QuickLogWithStalledClient: the same while one more stream client has stopped
// reading; max_stall_ms is the longest the GUI thread spent in one log call
// or one turn of its event loop (the goal: under 2 ms), max_stall_cpu_ms the
// CPU time of the longest turn; turns_over_2ms counts the turns above the goal.
// stalled_client:0 is the same without the stalled client, for comparison: on a
// busy machine the scheduler alone makes turns of several milliseconds.

#include "desk/logging/LocalAddress.h"
#include "desk/logging/clsSysLogger.h"
#include "desk/logging/clsXceedSend.h"
#include "desk/state/SessionState.h"

#include "bench/desk/logging/OutputReaders.h"
#include "tests/desk/logging/StalledStreamClient.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <time.h>

namespace {

using Clock = std::chrono::steady_clock;

// The CPU time of this thread: a turn that took long on the wall clock but
// little CPU was the system's scheduling, not the logger's work.
double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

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
    double longestMs = 0;
    double longestLogMs = 0;
    double longestCpuMs = 0;
    int over2ms = 0;
    std::int64_t entries = 0;
    for (auto _ : state) {
        const double cpuStart = threadCpuMs();
        const auto start = Clock::now();
        loaded.logger().QuickLog_SendToDll(longEntry);
        const auto logged = Clock::now();
        const double cpuLogged = threadCpuMs();
        QCoreApplication::processEvents();
        const auto pumped = Clock::now();
        longestCpuMs = std::max({longestCpuMs, cpuLogged - cpuStart, threadCpuMs() - cpuLogged});
        const double logMs = std::chrono::duration<double, std::milli>(logged - start).count();
        const double pumpMs = std::chrono::duration<double, std::milli>(pumped - logged).count();
        longestMs = std::max({longestMs, logMs, pumpMs});
        longestLogMs = std::max(longestLogMs, logMs);
        if (std::max(logMs, pumpMs) > 2.0)
            ++over2ms;
        ++entries;
    }
    state.SetItemsProcessed(entries);
    state.counters["max_stall_ms"] = longestMs;
    state.counters["max_log_call_ms"] = longestLogMs;
    state.counters["max_stall_cpu_ms"] = longestCpuMs;
    state.counters["turns_over_2ms"] = over2ms;
    state.counters["clients_left"] = loaded.logger().stream()->connectionCount();
}
BENCHMARK(QuickLogWithStalledClient)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(40000)
    ->ArgName("stalled_client")
    ->Arg(1)
    ->Arg(0);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
