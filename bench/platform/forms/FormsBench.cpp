// The GUI thread's waits and the marshalled calls that reach it.
//
// WaitForFlag: the GUI thread waits (waitUntil) one second for a flag that a
// timer sets; cpu_percent is the process's CPU time over that second, as a
// share of one core (the goal: under 1 %).
//
// MarshalledCall: another thread calls an object of the GUI thread's
// apartment through a marshalled pointer while the GUI thread waits in its
// event loop; the time of an iteration is the call's round trip, and
// to_gui_us the time from the call to its start on the GUI thread.

#include "platform/com/Apartment.h"
#include "platform/com/ComObject.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Marshal.h"
#include "platform/forms/ComApartmentHook.h"
#include "platform/forms/MessagePump.h"

#include <QApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <time.h>

namespace {

using Clock = std::chrono::steady_clock;

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void WaitForFlag(benchmark::State& state)
{
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        bool flag = false;
        QTimer::singleShot(1000, [&] { flag = true; });
        const double cpuBefore = processCpuSeconds();
        const auto wallBefore = Clock::now();
        forms::waitUntil([&] { return flag; });
        cpu += processCpuSeconds() - cpuBefore;
        wall += std::chrono::duration<double>(Clock::now() - wallBefore).count();
    }
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
}
BENCHMARK(WaitForFlag)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Notes when each call starts on the GUI thread.
class Target final : public com::ComObject<IDispatch> {
public:
    HRESULT GetIDsOfNames(REFIID, const OLECHAR* const*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        started = Clock::now();
        return S_OK;
    }
    Clock::time_point started;
};

// A thread of its own apartment that makes one call each time it is asked.
class Caller {
public:
    explicit Caller(IStream* stream)
        : m_thread([this, stream] { run(stream); })
    {
    }
    ~Caller()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    Caller(const Caller&) = delete;
    Caller& operator=(const Caller&) = delete;

    void call()
    {
        {
            const std::lock_guard lock(m_mutex);
            ++m_requested;
        }
        m_wake.notify_all();
    }
    int completed() const { return m_completed; }
    Clock::time_point lastCallStart() const
    {
        const std::lock_guard lock(m_mutex);
        return m_lastStart;
    }

private:
    void run(IStream* stream)
    {
        CoInitialize();
        {
            com::ComPtr<IDispatch> proxy;
            CoGetInterfaceAndReleaseStream(stream, IDispatch::iid, proxy.putVoid());
            int made = 0;
            for (;;) {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [&] { return m_stop || m_requested > made; });
                if (m_stop)
                    break;
                m_lastStart = Clock::now();
                lock.unlock();
                DISPPARAMS none{nullptr, nullptr, 0, 0};
                proxy->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr,
                              nullptr);
                ++made;
                m_completed = made;
                // Wakes the GUI thread's wait for the result.
                QMetaObject::invokeMethod(QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
            }
        }
        CoUninitialize();
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    int m_requested = 0;
    bool m_stop = false;
    std::atomic<int> m_completed{0};
    Clock::time_point m_lastStart;
    std::thread m_thread;
};

void MarshalledCall(benchmark::State& state)
{
    CoInitialize();
    forms::installApartmentHook();
    {
        const com::ComPtr<Target> target = com::makeComObject<Target>();
        com::ComPtr<IStream> stream;
        CoMarshalInterThreadInterfaceInStream(IDispatch::iid, target.get(), stream.put());
        Caller caller(stream.detach());
        double toGui = 0;
        int calls = 0;
        for (auto _ : state) {
            const int before = caller.completed();
            caller.call();
            forms::waitUntil([&] { return caller.completed() > before; });
            toGui += std::chrono::duration<double, std::micro>(target->started - caller.lastCallStart()).count();
            ++calls;
        }
        state.counters["to_gui_us"] = calls > 0 ? toGui / calls : 0;
    }
    forms::DoEvents(); // the proxy's release
    forms::removeApartmentHook();
    CoUninitialize();
}
BENCHMARK(MarshalledCall)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
