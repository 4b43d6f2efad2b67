// The GUI thread's waits and the marshalled calls that reach it, both through
// the apartment hook in the Qt event loop, as in the desk.
//
// WaitForFlag: the GUI thread waits (waitUntil) for a flag that a call from
// another thread, marshalled into its apartment as a link-control event is,
// sets one second later; cpu_percent is the process's CPU time (every thread)
// over that second, as a share of one core (the goal: under 1 %).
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

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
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


// Notes when each call starts on the GUI thread.
class Target final : public com::ComObject<IDispatch> {
public:
    HRESULT GetIDsOfNames(REFIID, const OLECHAR* const*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        started = Clock::now();
        ++calls;
        return S_OK;
    }
    Clock::time_point started;
    int calls = 0;
};

// A thread of its own apartment that makes one call each time it is asked,
// after the delay asked for.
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

    void call(Clock::duration delay = {})
    {
        {
            const std::lock_guard lock(m_mutex);
            ++m_requested;
            m_delay = delay;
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
                // A timed wait costs a timer's slack even when nothing is due.
                if (m_delay > Clock::duration::zero())
                    m_wake.wait_for(lock, m_delay, [&] { return m_stop; });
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
    Clock::duration m_delay{};
    bool m_stop = false;
    std::atomic<int> m_completed{0};
    Clock::time_point m_lastStart;
    std::thread m_thread;
};

// The GUI thread's apartment with the hook in its event loop, an object at
// home in it, and a thread of its own apartment that calls that object.
class GuiApartment {
public:
    GuiApartment()
    {
        CoInitialize();
        forms::installApartmentHook();
        target = com::makeComObject<Target>();
        com::ComPtr<IStream> stream;
        CoMarshalInterThreadInterfaceInStream(IDispatch::iid, target.get(), stream.put());
        caller = std::make_unique<Caller>(stream.detach());
    }
    ~GuiApartment()
    {
        caller.reset();
        forms::DoEvents(); // the proxy's release
        target.reset();
        forms::removeApartmentHook();
        CoUninitialize();
    }
    GuiApartment(const GuiApartment&) = delete;
    GuiApartment& operator=(const GuiApartment&) = delete;

    com::ComPtr<Target> target;
    std::unique_ptr<Caller> caller;
};

void WaitForFlag(benchmark::State& state)
{
    GuiApartment apartment;
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        const int before = apartment.target->calls;
        apartment.caller->call(std::chrono::seconds(1));
        const double cpuBefore = processCpuSeconds();
        const auto wallBefore = Clock::now();
        forms::waitUntil([&] { return apartment.target->calls > before; });
        cpu += processCpuSeconds() - cpuBefore;
        wall += std::chrono::duration<double>(Clock::now() - wallBefore).count();
    }
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
}
BENCHMARK(WaitForFlag)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void MarshalledCall(benchmark::State& state)
{
    GuiApartment apartment;
    Caller& caller = *apartment.caller;
    double toGui = 0;
    int calls = 0;
    for (auto _ : state) {
        const int before = caller.completed();
        caller.call();
        forms::waitUntil([&] { return caller.completed() > before; });
        toGui += std::chrono::duration<double, std::micro>(apartment.target->started - caller.lastCallStart()).count();
        ++calls;
    }
    state.counters["to_gui_us"] = calls > 0 ? toGui / calls : 0;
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
