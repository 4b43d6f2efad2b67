// A small in-process server for the tests: the class CallwrightTest.Source, with a
// dual interface and an event source, and a thread of its own that calls back
// into the object through a marshalled pointer, as the link control does.

#include "tests/platform/com/TestServerInterfaces.h"

#include "platform/com/Apartment.h"
#include "platform/com/ComModule.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPointContainer.h"
#include "platform/com/EventSource.h"
#include "platform/com/Marshal.h"
#include "platform/com/ObjectFactory.h"
#include "platform/com/ServerExports.h"
#include "platform/com/ServerRegistration.h"
#include "platform/win32/ModulePath.h"
#include "platform/win32/Semaphore.h"

#include <cstdlib>
#include <memory>
#include <thread>

namespace {

// Holds the state behind DllCanUnloadNow: objects and the class factory are tied to it. Its
// address also serves to find this library's path.
com::ComModule g_module;

const com::DualInterface<ITestSource>& testSourceInterface() {
    static const com::DualInterface<ITestSource> table{
        ITestSource::iid,
        "ITestSource",
        {
            {kEcho,
             "Echo",
             &ITestSource::Echo,
             {{"text", VT_BSTR}, {"number", VT_INT}, {"small", VT_I2}, {"flag", VT_BOOL}}},
            {kFail, "Fail", &ITestSource::Fail, {{"code", VT_I4}}},
            {kStartTicker, "StartTicker", &ITestSource::StartTicker, {{"count", VT_INT}}},
            {kTick, "Tick", &ITestSource::Tick, {{"n", VT_INT}}},
            {kStopTicker, "StopTicker", &ITestSource::StopTicker, {}},
        }};
    return table;
}

class CTestSource final
    : public com::ComObject<com::DispatchImpl<ITestSource>, IConnectionPointContainer> {
public:
    explicit CTestSource(com::ComModule& module)
        : m_moduleLock(module) {}

    // Destroying a std::thread that is still joinable terminates the process, so a ticker nobody
    // stopped is joined here.
    ~CTestSource() override {
        if (m_ticker.joinable())
            m_ticker.join();
    }

    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override {
        return com::findConnectionPoint({&m_events}, riid, point);
    }

    HRESULT Echo(BSTR text, INT number, SHORT small, VARIANT_BOOL flag) override {
        // The number, small and flag values are all passed to fire as VT_I4, so VARIANT_TRUE goes
        // in as -1.
        m_events.fire(kEchoed, {com::VariantValue::bstr(text), com::VariantValue::i4(number),
                                com::VariantValue::i4(small), com::VariantValue::i4(flag)});
        return S_OK;
    }

    HRESULT Fail(LONG code) override { return code; }

    HRESULT StartTicker(INT count) override {
        // The thread stays joinable after it has finished, so a second start is refused until
        // StopTicker has joined the first.
        if (m_ticker.joinable())
            return E_UNEXPECTED;
        com::ComPtr<IStream> stream;
        // An interface pointer may not simply be carried into another apartment. It is marshalled
        // here, on the calling thread, and the ticker unmarshals its own pointer from the stream.
        const HRESULT hr = CoMarshalInterThreadInterfaceInStream(
            ITestSource::iid, static_cast<ITestSource*>(this), stream.put());
        if (FAILED(hr))
            return hr;
        // Two permits, because the thread releases twice: once when started and once when done. A
        // short ticker may do both before the wait below takes the first.
        m_signals = std::make_unique<win32::Semaphore>(0, 2);
        // detach() hands the stream reference to the thread, where CoGetInterfaceAndReleaseStream
        // gives it up.
        m_ticker = std::thread(&CTestSource::tickerThread, m_signals.get(), stream.detach(), count);
        m_signals->wait(); // the start signal, once the thread is an apartment
        return S_OK;
    }

    HRESULT Tick(INT n) override {
        m_events.fire(kTicked, {com::VariantValue::i4(n)});
        return S_OK;
    }

    HRESULT StopTicker() override {
        if (!m_ticker.joinable())
            return S_FALSE;
        win32::WaitableObject* const exitSignal = m_signals.get();
        // The ticks are calls into this object's apartment, so a plain join could leave both
        // threads waiting for each other. This wait lets the calls in until the exit signal
        // arrives, and only then is the thread joined.
        const HRESULT hr = CoWaitForMultipleHandles(INFINITE, std::span(&exitSignal, 1));
        m_ticker.join();
        // Comes after the join because the thread uses the semaphore through a raw pointer.
        m_signals.reset();
        return hr;
    }

private:
    // Static, so the thread gets no direct pointer to the object and can reach it only through the
    // marshalled interface.
    static void tickerThread(win32::Semaphore* signals, IStream* stream, INT count) {
        CoInitialize();
        signals->release();
        {
            // The inner scope releases the interface pointer before CoUninitialize closes the
            // apartment it belongs to.
            com::ComPtr<IDispatch> source;
            if (SUCCEEDED(
                    CoGetInterfaceAndReleaseStream(stream, IDispatch::iid, source.putVoid()))) {
                // A count of 3 calls Tick with 0, 1 and 2; zero or a negative count makes no
                // calls.
                for (INT n = 0; n < count; ++n) {
                    VARIANT arg{};
                    arg.vt = VT_I4;
                    arg.lVal = n;
                    DISPPARAMS params{&arg, nullptr, 1, 0};
                    source->Invoke(kTick, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                   nullptr, nullptr, nullptr);
                }
            }
            // Sent even if unmarshalling failed; otherwise StopTicker would wait forever.
            signals->release(); // the exit signal; the proxy goes after it
        }
        CoUninitialize();
    }

    // Declared first and so destroyed last, which keeps the module locked while the other members
    // are torn down.
    com::ModuleLock m_moduleLock;
    com::EventSource m_events{*identity(), DIID__ITestSourceEvents};
    std::unique_ptr<win32::Semaphore> m_signals;
    std::thread m_ticker;
};

com::InprocServerClass testSourceClass() {
    return {CLSID_TestSource, "Callwright test source", kTestSourceProgId,
            kTestSourceIndependentProgId, win32::modulePath(reinterpret_cast<void*>(&g_module))};
}

} // namespace

const com::DualInterface<ITestSource>& ITestSource::dispatchInterface() {
    return testSourceInterface();
}

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (clsid != CLSID_TestSource)
        return CLASS_E_CLASSNOTAVAILABLE;
    // The caller keeps the reference that QueryInterface adds, not the one held by the factory
    // expression, which ends with this statement.
    return com::makeClassFactory<CTestSource>(g_module)->QueryInterface(riid, object);
}

extern "C" HRESULT DllCanUnloadNow() {
    return g_module.canUnloadNow();
}

extern "C" HRESULT DllRegisterServer() {
    // Only the variable's presence counts, so even "0" makes registration fail. Unregistering does
    // not look at it.
    if (std::getenv(kFailRegistrationVariable))
        return E_UNEXPECTED;
    return com::registerInprocServer(testSourceClass());
}

extern "C" HRESULT DllUnregisterServer() {
    return com::unregisterInprocServer(testSourceClass());
}
