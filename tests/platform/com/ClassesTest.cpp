/*
 * Drives COM class activation from end to end against a test server module: registering it,
 * finding its CLSID by ProgID, creating the object, calling it, hearing its events and unloading
 * it. The fixture gives each test a private registry and makes the test's thread an apartment;
 * createSource then connects a sink that records events in heardEvents. Calls from the server's
 * own thread are queued, raise the queued signal through the hook, and run on the home thread when
 * it pumps or waits. That is why heardEvents is used without a lock.
 */
#include "platform/com/Classes.h"

#include "platform/com/Apartment.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPointContainer.h"
#include "platform/com/EventSink.h"
#include "platform/com/ServerRegistration.h"
#include "platform/registry/Registry.h"
#include "platform/win32/Event.h"
#include "tests/platform/com/ComTestSupport.h"
#include "tests/platform/com/TestServerInterfaces.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using com::ComPtr;
using com::VariantValue;
using comtest::invoke;
using comtest::Signal;

const char* const kServerPath = CALLWRIGHT_TEST_SERVER;
const char* const kEmptyModulePath = CALLWRIGHT_EMPTY_MODULE;

// Describes the event interface to the sink. The static keeps the returned reference valid after
// the call, and the handler in createSource picks the VARIANT field to read by these parameter
// types.
const com::InterfaceDescription& testSourceEvents() {
    static const com::InterfaceDescription description{
        DIID__ITestSourceEvents,
        "_ITestSourceEvents",
        {
            {kEchoed,
             "Echoed",
             {{"text", VT_BSTR}, {"number", VT_INT}, {"small", VT_I2}, {"flag", VT_BOOL}}},
            {kTicked, "Ticked", {{"n", VT_INT}}},
        }};
    return description;
}

// RTLD_NOLOAD yields a handle only if the module is already in the process, so asking never loads
// it. A successful dlopen still adds a reference, which dlclose must give back, or the check
// itself would keep the module loaded.
bool serverIsLoaded() {
    void* handle = dlopen(kServerPath, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// Registrations built here differ only in CLSID, ProgID and module path. Other fields, such as
// threadingModel, are changed on the returned value before it is registered.
com::InprocServerClass testSourceClass(const CLSID& clsid, const char* progId,
                                       const std::string& path) {
    return {clsid, "Callwright test source", progId, "", path};
}

// One event as the sink received it. Text is kept apart and the other arguments go to numbers in
// declared order: Echoed with hello, 42, -5 and true gives the text hello and the numbers 42, -5,
// -1.
struct Heard {
    std::string event;
    std::vector<LONG> numbers;
    std::u16string text;
    std::thread::id thread;
};

// The test's thread is an apartment; the test server is registered in a private
// registry, and a sink records its events.
class ClassesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CoInitialize(), S_OK);
        // The hook only raises a Signal, whose mutex lets the home thread block until another
        // thread has queued a call, without pumping that call itself.
        CoSetIncomingCallHook([this] { queued.raise(); });
        ASSERT_EQ(com::registerInprocServer({CLSID_TestSource, "Callwright test source",
                                             kTestSourceProgId, kTestSourceIndependentProgId,
                                             kServerPath}),
                  S_OK);
    }
    // The hook captures this, so it is removed first. The interfaces are released while their
    // apartment still exists, and the libraries are freed last, when the source no longer holds
    // the server.
    void TearDown() override {
        CoSetIncomingCallHook({});
        source.reset();
        sink.reset();
        CoUninitialize();
        CoFreeUnusedLibraries();
    }

    // Finds the class by its version-independent ProgID, creates it and advises a new sink on its
    // event source. It can be called again once source and sink are reset; heardEvents is not
    // cleared and goes on growing.
    void createSource() {
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(kTestSourceIndependentProgIdWide, &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IDispatch::iid,
                                   source.putVoid()),
                  S_OK);
        ComPtr<IConnectionPointContainer> container = source.as<IConnectionPointContainer>();
        ASSERT_TRUE(container);
        ComPtr<IConnectionPoint> point;
        ASSERT_EQ(container->FindConnectionPoint(DIID__ITestSourceEvents, point.put()), S_OK);
        sink = com::makeComObject<com::EventSink>(
            testSourceEvents(),
            [this](const com::MethodDescription& event, std::span<VARIANT> args) {
                Heard heard{event.name, {}, {}, std::this_thread::get_id()};
                for (const VARIANT& arg : args) {
                    // SysStringLen keeps any embedded nuls in the text. VT_I2 and VT_BOOL are both
                    // 16-bit values, read from iVal; what remains in the described events is
                    // VT_INT.
                    if (arg.vt == VT_BSTR)
                        heard.text.assign(arg.bstrVal, SysStringLen(arg.bstrVal));
                    else if (arg.vt == VT_I2 || arg.vt == VT_BOOL)
                        heard.numbers.push_back(arg.iVal);
                    else
                        heard.numbers.push_back(arg.intVal);
                }
                heardEvents.push_back(heard);
                // Tested for equality on each arrival, so the event is set once, by the arrival
                // that completes the count. awaitedEvents must therefore be set before that
                // arrival; its initial -1 matches no size.
                if (static_cast<int>(heardEvents.size()) == awaitedEvents)
                    eventsReached.set();
                return S_OK;
            });
        DWORD cookie = 0;
        ASSERT_EQ(point->Advise(sink.get(), &cookie), S_OK);
    }

    // Keeps the order of arrival, so comparing the result checks order as well as content. at(0)
    // throws if a Ticked event came without its number.
    std::vector<LONG> tickNumbers() const {
        std::vector<LONG> numbers;
        for (const Heard& heard : heardEvents) {
            if (heard.event == "Ticked")
                numbers.push_back(heard.numbers.at(0));
        }
        return numbers;
    }

    // Built before SetUp runs, so the registration made there already goes to the private folder.
    // As the first member it is also destroyed last.
    comtest::TemporaryRegistry registry;
    Signal queued;
    ComPtr<IDispatch> source;
    ComPtr<com::EventSink> sink;
    std::vector<Heard> heardEvents;
    int awaitedEvents = -1;
    // Manual reset keeps it set once the count is reached, whenever the waiting thread looks.
    win32::Event eventsReached{win32::Event::Reset::Manual, win32::Event::InitialState::Clear};
};

TEST_F(ClassesTest, findsTheClassByEitherProgId) {
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"callwrighttest.source.1", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_TestSource);

    // Without a CLSID of its own, a ProgID leads to its current version.
    ASSERT_EQ(RegDeleteTreeA(HKEY_CLASSES_ROOT, "CallwrightTest.Source\\CLSID"), ERROR_SUCCESS);
    // Cleared so that the next check cannot pass on the CLSID left by the lookup above.
    clsid = IID_NULL;
    EXPECT_EQ(CLSIDFromProgID(kTestSourceIndependentProgIdWide, &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_TestSource);

    EXPECT_EQ(CLSIDFromProgID(u"CallwrightTest.Nothing", &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromProgID(u"", &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromProgID(nullptr, &clsid), E_INVALIDARG);
}

TEST_F(ClassesTest, createsTheClassByProgIdAndCallsItByDispatchId) {
    createSource();
    // The second parameter is declared as a number but given the text 42, so this call also shows
    // the argument being converted on its way to the method.
    ASSERT_EQ(invoke(*source, kEcho,
                     {VariantValue::text(u"hello"), VariantValue::text(u"42"), VariantValue::i4(-5),
                      VariantValue::boolean(true)}),
              S_OK);
    // No pumping is needed: this event has been delivered by the time the call returns.
    ASSERT_EQ(heardEvents.size(), 1u);
    EXPECT_EQ(heardEvents[0].event, "Echoed");
    EXPECT_EQ(heardEvents[0].text, u"hello");
    EXPECT_EQ(heardEvents[0].numbers, (std::vector<LONG>{42, -5, VARIANT_TRUE}));
    // kFail returns the HRESULT it is given, so a method's own failure must come through Invoke
    // unchanged.
    EXPECT_EQ(invoke(*source, kFail, {VariantValue::i4(E_FAIL)}), E_FAIL);
}

TEST_F(ClassesTest, badCallsGetTheirHresult) {
    createSource();
    const struct {
        const char* name;
        DISPID member;
        std::vector<VariantValue> args;
        HRESULT expected;
        // Index into the reversed array that invoke passes, or ~0u when it is left untouched. The
        // text "many" is argument 1 of 4 counted from 0, so it sits at 4 - 1 - 1 = 2.
        UINT argumentError;
    } cases[] = {
        {"unknown dispatch id", 77, {}, DISP_E_MEMBERNOTFOUND, ~0u},
        {"wrong argument count",
         kEcho,
         {VariantValue::text(u"x"), VariantValue::i4(1)},
         DISP_E_BADPARAMCOUNT,
         ~0u},
        {"wrong type",
         kEcho,
         {VariantValue::text(u"x"), VariantValue::text(u"many"), VariantValue::i2(0),
          VariantValue::boolean(false)},
         DISP_E_TYPEMISMATCH,
         2},
    };
    for (const auto& c : cases) {
        UINT argumentError = ~0u;
        EXPECT_EQ(invoke(*source, c.member, c.args, &argumentError), c.expected) << c.name;
        EXPECT_EQ(argumentError, c.argumentError) << c.name;
    }
    EXPECT_TRUE(heardEvents.empty());
}

TEST_F(ClassesTest, eventsFromTheServersThreadArriveOnTheHomeThreadInOrderOnlyWhilePumping) {
    createSource();
    constexpr int kTicks = 5;
    ASSERT_EQ(invoke(*source, kStartTicker, {VariantValue::i4(kTicks)}), S_OK);

    // This wait does not pump, so the first tick stays queued and heardEvents must still be empty.
    // The server's thread is held in that call until the pump below runs it, hence exactly one
    // call and tick 0.
    ASSERT_TRUE(queued.waitFor(1));
    EXPECT_TRUE(heardEvents.empty()) << "no event before the home thread pumps";
    EXPECT_EQ(CoPumpIncomingCalls(), 1u);
    ASSERT_EQ(tickNumbers(), std::vector<LONG>{0});

    // The total of 5 includes the tick already heard. Events are recorded on this thread alone, so
    // none can slip in between setting the target and starting the wait.
    awaitedEvents = kTicks;
    win32::WaitableObject* const reached = &eventsReached;
    ASSERT_EQ(CoWaitForMultipleHandles(INFINITE, std::span(&reached, 1)), S_OK);
    EXPECT_EQ(tickNumbers(), (std::vector<LONG>{0, 1, 2, 3, 4}));
    for (const Heard& heard : heardEvents)
        EXPECT_EQ(heard.thread, std::this_thread::get_id());
    EXPECT_EQ(invoke(*source, kStopTicker, {}), S_OK);
}

TEST_F(ClassesTest, callsMadeWhileTheHomeThreadWaitsLettingCallsInComplete) {
    createSource();
    ASSERT_EQ(invoke(*source, kStartTicker, {VariantValue::i4(3)}), S_OK);
    // StopTicker waits for the server's thread, which needs the home thread for
    // every Tick it still has to make.
    EXPECT_EQ(invoke(*source, kStopTicker, {}), S_OK);
    EXPECT_EQ(tickNumbers(), (std::vector<LONG>{0, 1, 2}));
}

// Removes what holds the module one piece at a time: the source, then the proxy release queued by
// the server's thread, then the class factory. CoFreeUnusedLibraries runs after each step, and the
// module may go only after the last.
TEST_F(ClassesTest, theModuleIsUnloadedOnceNothingOfItIsInUse) {
    createSource();
    // Running the ticker makes the server's thread use a proxy to the sink. Its release is queued
    // for this thread and stays there until the pump below.
    ASSERT_EQ(invoke(*source, kStartTicker, {VariantValue::i4(2)}), S_OK);
    ASSERT_EQ(invoke(*source, kStopTicker, {}), S_OK);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(CoGetClassObject(CLSID_TestSource, CLSCTX_INPROC_SERVER, nullptr, IClassFactory::iid,
                               factory.putVoid()),
              S_OK);

    CoFreeUnusedLibraries();
    EXPECT_TRUE(serverIsLoaded());
    source.reset();
    sink.reset();
    CoFreeUnusedLibraries();
    EXPECT_TRUE(serverIsLoaded()) << "the proxy the server's thread released still holds it";
    EXPECT_EQ(CoPumpIncomingCalls(), 1u) << "the release of its proxy";
    CoFreeUnusedLibraries();
    EXPECT_TRUE(serverIsLoaded()) << "a class factory holds the module";
    factory.reset();
    CoFreeUnusedLibraries();
    EXPECT_FALSE(serverIsLoaded());

    createSource(); // loads it again
    EXPECT_TRUE(serverIsLoaded());
}

TEST_F(ClassesTest, refusesClassesItCannotCreate) {
    // The CLSIDs differ only in their last byte. The first is never registered; the others are
    // registered below, each with a different reason to fail.
    const CLSID unknown{0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 8}};
    const CLSID missingModule{0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 9}};
    const CLSID noEntryPoint{0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 10}};
    const CLSID freeThreaded{0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 11}};
    const CLSID notInModule{0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 12}};
    ASSERT_EQ(com::registerInprocServer(
                  testSourceClass(missingModule, "T.Missing", "/nonexistent/libnothing.so")),
              S_OK);
    ASSERT_EQ(com::registerInprocServer(testSourceClass(noEntryPoint, "T.Empty", kEmptyModulePath)),
              S_OK);
    auto threaded = testSourceClass(freeThreaded, "T.Free", kServerPath);
    threaded.threadingModel = "Free";
    ASSERT_EQ(com::registerInprocServer(threaded), S_OK);
    ASSERT_EQ(com::registerInprocServer(testSourceClass(notInModule, "T.Other", kServerPath)),
              S_OK);

    // The last case names a class that can be created, but its context lacks the in-process bit,
    // so it gets the same answer as an unregistered one.
    const struct {
        const char* name;
        CLSID clsid;
        DWORD context;
        HRESULT expected;
    } cases[] = {
        {"not registered", unknown, CLSCTX_INPROC_SERVER, REGDB_E_CLASSNOTREG},
        {"module missing", missingModule, CLSCTX_INPROC_SERVER, HRESULT_FROM_WIN32(126)},
        {"no DllGetClassObject", noEntryPoint, CLSCTX_INPROC_SERVER, CO_E_ERRORINDLL},
        {"free-threaded", freeThreaded, CLSCTX_ALL, CO_E_NOT_SUPPORTED},
        {"not the module's class", notInModule, CLSCTX_INPROC_SERVER, CLASS_E_CLASSNOTAVAILABLE},
        {"no in-process context", CLSID_TestSource, 0x4 /* local server */, REGDB_E_CLASSNOTREG},
    };
    for (const auto& c : cases) {
        ComPtr<IUnknown> object;
        EXPECT_EQ(CoCreateInstance(c.clsid, nullptr, c.context, IUnknown::iid, object.putVoid()),
                  c.expected)
            << c.name;
        EXPECT_FALSE(object) << c.name;
    }
    // The sink serves only as a non-null outer object. It hears no events, so it is given no
    // handler.
    const auto outer = com::makeComObject<com::EventSink>(testSourceEvents(), nullptr);
    ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(CLSID_TestSource, outer.get(), CLSCTX_ALL, IUnknown::iid,
                               object.putVoid()),
              CLASS_E_NOAGGREGATION);
}

TEST_F(ClassesTest, creatingNeedsAnApartment) {
    HRESULT hr = S_OK;
    // A new thread has no apartment of its own, whatever the fixture did on the test's thread.
    // Joining before hr is read makes the result visible here without a lock.
    std::thread([&] {
        ComPtr<IUnknown> object;
        hr = CoCreateInstance(CLSID_TestSource, nullptr, CLSCTX_ALL, IUnknown::iid,
                              object.putVoid());
    }).join();
    EXPECT_EQ(hr, CO_E_NOTINITIALIZED);
}

} // namespace
