/*
 * Makes calls between COM apartments on different threads and checks where, when and with what
 * result they arrive. In most tests the test's own thread is the home of a Probe and marshals it
 * into a stream, which a Caller thread turns into a proxy to call through. Such a call is queued
 * to the home thread and runs there only while that thread pumps, in CoPumpIncomingCalls or inside
 * CoWaitForMultipleHandles. The release of a proxy is queued in the same way, so the object can
 * outlive its last user until the next pump or the end of the apartment.
 */
#include "platform/com/Apartment.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/ComModule.h"
#include "platform/com/Marshal.h"
#include "platform/com/ObjectFactory.h"
#include "platform/com/PendingCall.h"
#include "platform/win32/Event.h"
#include "tests/platform/com/ComTestSupport.h"
#include "tests/platform/com/Probe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using com::ComPtr;
using com::VariantValue;
using comtest::invoke;
using comtest::Signal;

// The test's thread is the home apartment of a Probe; the hook counts queued calls.
class ApartmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CoInitialize(), S_OK);
        CoSetIncomingCallHook([this] { queued.raise(); });
    }
    void TearDown() override {
        // The hook captures this fixture, so it goes first. Several tests leave a proxy's release
        // in the queue; CoUninitialize lets go of what is still held there, which is why the live
        // count is checked only after it.
        CoSetIncomingCallHook({});
        probe.reset();
        CoUninitialize();
        EXPECT_EQ(Probe::s_alive, 0);
    }

    // A stream with the probe's IDispatch for another thread.
    IStream* marshalProbe() {
        ComPtr<IStream> stream;
        EXPECT_EQ(CoMarshalInterThreadInterfaceInStream(IProbe::iid, probe.get(), stream.put()),
                  S_OK);
        // The stream now holds a reference to the probe, and the receiver owns the stream: it must
        // be unmarshalled or released once, or the probe stays alive.
        return stream.detach();
    }

    // Made before SetUp calls CoInitialize. That is allowed because the object needs an apartment
    // only when it is marshalled.
    ComPtr<Probe> probe = com::makeComObject<Probe>();
    Signal queued;
};

// Another thread's apartment, calling the probe through the stream.
class Caller {
public:
    // Runs body on a new thread with the unmarshalled proxy. If unmarshalling fails, body is
    // skipped, and a test waiting for its call sees that wait fail.
    template <class Body>
    Caller(IStream* stream, Body body)
        : m_thread([this, stream, body] {
            CoInitialize();
            {
                // The inner scope releases the proxy while this thread's apartment still exists.
                ComPtr<IDispatch> proxy;
                unmarshalled =
                    CoGetInterfaceAndReleaseStream(stream, IDispatch::iid, proxy.putVoid());
                if (proxy)
                    body(*proxy);
            }
            CoUninitialize();
        }) {}
    // Once the join is over, the test can read what body wrote through its captured references.
    // The home thread must have run every call that body waits for before this point, as nothing
    // pumps during the join and it would never end.
    ~Caller() { m_thread.join(); }

    HRESULT unmarshalled = E_UNEXPECTED;

private:
    // Declared after unmarshalled, so that member has its initial value before the thread starts.
    // In the other order the initializer could overwrite the thread's result.
    std::thread m_thread;
};

// Calls Note synchronously: from another apartment it returns only after the home thread has run
// it. The value -1 makes the probe's method throw.
HRESULT note(IDispatch& target, INT n) {
    return invoke(target, IProbe::kNote, {VariantValue::i4(n)});
}

TEST_F(ApartmentTest, callsFromAnotherThreadRunOnTheHomeThreadOnlyWhenItPumps) {
    std::atomic<HRESULT> result = E_UNEXPECTED;
    {
        Caller caller(marshalProbe(), [&](IDispatch& proxy) { result = note(proxy, 1); });
        // Without this wait the check for empty notes could pass merely because the call had not
        // been made yet.
        ASSERT_TRUE(queued.waitFor(1));
        EXPECT_TRUE(probe->notes().empty()) << "nothing runs before the home thread pumps";
        EXPECT_EQ(CoPumpIncomingCalls(), 1u);
    }
    EXPECT_EQ(result, S_OK);
    const auto notes = probe->notes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].n, 1);
    EXPECT_EQ(notes[0].thread, std::this_thread::get_id());
}

TEST_F(ApartmentTest, callsArriveInTheOrderTheyWereMade) {
    constexpr int kCalls = 20;
    std::vector<HRESULT> results;
    {
        Caller caller(marshalProbe(), [&](IDispatch& proxy) {
            for (int n = 0; n < kCalls; ++n)
                results.push_back(note(proxy, n));
        });
        win32::WaitableObject* const reached = &probe->notesReached(kCalls);
        // Each call is synchronous, so the caller queues the next one only after the last has run.
        // This one wait therefore has to go on pumping through all twenty calls until the probe
        // signals that they have arrived.
        EXPECT_EQ(CoWaitForMultipleHandles(INFINITE, std::span(&reached, 1)), S_OK);
    }
    EXPECT_EQ(results, std::vector<HRESULT>(kCalls, S_OK));
    const auto notes = probe->notes();
    ASSERT_EQ(notes.size(), static_cast<std::size_t>(kCalls));
    for (int n = 0; n < kCalls; ++n) {
        EXPECT_EQ(notes[n].n, n);
        EXPECT_EQ(notes[n].thread, std::this_thread::get_id());
    }
}

TEST_F(ApartmentTest, aCallLettingWaitRunsTheCallsOfItsApartment) {
    win32::Event finished(win32::Event::Reset::Manual, win32::Event::InitialState::Clear);
    win32::Event other(win32::Event::Reset::Manual, win32::Event::InitialState::Clear);
    {
        Caller caller(marshalProbe(), [&](IDispatch& proxy) {
            for (int n = 0; n < 3; ++n)
                note(proxy, n);
            finished.set();
        });
        // The event other is never set, so the wait can end only through finished, at index 1. The
        // caller sets finished after its third note has returned, so all three must run inside the
        // wait. The 99 shows that index is really written.
        win32::WaitableObject* const handles[] = {&other, &finished};
        std::size_t index = 99;
        EXPECT_EQ(CoWaitForMultipleHandles(INFINITE, handles, &index), S_OK);
        EXPECT_EQ(index, 1u);
    }
    EXPECT_EQ(probe->notes().size(), 3u);
}

TEST_F(ApartmentTest, aWaitEndsAfterItsTimeOutWithoutASignal) {
    win32::Event never(win32::Event::Reset::Manual, win32::Event::InitialState::Clear);
    win32::WaitableObject* const handle = &never;
    // A time-out of 0 only looks at the handle, while 20 waits for a moment; both end with the
    // same code. An empty list of handles is refused at once, even with INFINITE, instead of
    // waiting for ever.
    EXPECT_EQ(CoWaitForMultipleHandles(0, std::span(&handle, 1)), RPC_S_CALLPENDING);
    EXPECT_EQ(CoWaitForMultipleHandles(20, std::span(&handle, 1)), RPC_S_CALLPENDING);
    EXPECT_EQ(CoWaitForMultipleHandles(INFINITE, {}), E_INVALIDARG);
}

TEST_F(ApartmentTest, anExceptionInACallBecomesAServerFault) {
    std::atomic<HRESULT> result = E_UNEXPECTED;
    {
        Caller caller(marshalProbe(), [&](IDispatch& proxy) { result = note(proxy, -1); });
        ASSERT_TRUE(queued.waitFor(1));
        CoPumpIncomingCalls();
    }
    EXPECT_EQ(result, RPC_E_SERVERFAULT);
    // Called in its own apartment, the same method fails the same way instead
    // of throwing into its caller.
    EXPECT_EQ(note(*probe, -1), RPC_E_SERVERFAULT);
}

// A pending call's Note(n): its argument lives with it, as begin borrows it.
struct PendingNote {
    // An i4 VARIANT owns no memory, so the copy stays valid after the temporary VariantValue has
    // gone.
    explicit PendingNote(INT n)
        : argument(VariantValue::i4(n).variant()) {}
    void begin(IDispatch& target) { call.begin(target, IProbe::kNote, DISPATCH_METHOD, params); }

    VARIANT argument;
    // Points at argument in this same object, so a copied PendingNote would still refer to the
    // original's argument.
    DISPPARAMS params{&argument, nullptr, 1, 0};
    // Declared last and so destroyed first: its destructor may have to wait for the home thread,
    // which still needs params and argument during that time.
    com::PendingCall call;
};

TEST_F(ApartmentTest, aPendingCallRunsAtHomeWhileItsCallerWaitsForSomethingElse) {
    // The caller waits for its next piece of work before the call's end; the
    // home thread runs the call meanwhile and only then gives the work.
    win32::Event work(win32::Event::Reset::Manual, win32::Event::InitialState::Clear);
    std::atomic<HRESULT> result = E_UNEXPECTED;
    {
        Caller caller(marshalProbe(), [&](IDispatch& proxy) {
            PendingNote pending(7);
            pending.begin(proxy);
            work.wait();
            // The call has already run when work is set, so finish only collects its result.
            result = pending.call.finish();
        });
        ASSERT_TRUE(queued.waitFor(1));
        EXPECT_EQ(CoPumpIncomingCalls(), 1u);
        work.set();
    }
    EXPECT_EQ(result, S_OK);
    const auto notes = probe->notes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].n, 7);
    EXPECT_EQ(notes[0].thread, std::this_thread::get_id());
}

TEST_F(ApartmentTest, aPendingCallGivesTheOutcomeASynchronousCallWould) {
    // From another thread: a fault of the object's, and a call after the
    // home has pumped it. In the object's own apartment it runs at once.
    std::atomic<HRESULT> fault = E_UNEXPECTED;
    std::atomic<HRESULT> second = E_UNEXPECTED;
    {
        Caller caller(marshalProbe(), [&](IDispatch& proxy) {
            PendingNote failing(-1);
            failing.begin(proxy);
            fault = failing.call.finish();
            PendingNote next(2);
            next.begin(proxy);
            second = next.call.finish();
        });
        ASSERT_TRUE(queued.waitFor(1));
        CoPumpIncomingCalls();
        // The signal's count runs on from the first call, hence 2. The caller begins the second
        // call only after the first pump has let it finish the failing one.
        ASSERT_TRUE(queued.waitFor(2));
        CoPumpIncomingCalls();
    }
    EXPECT_EQ(fault, RPC_E_SERVERFAULT);
    EXPECT_EQ(second, S_OK);

    PendingNote atHome(3);
    // In the object's own apartment nothing is queued and no pump is needed, so the note is there
    // as soon as begin returns.
    atHome.begin(*probe);
    EXPECT_EQ(probe->notes().back().n, 3) << "ran at once";
    EXPECT_EQ(atHome.call.finish(), S_OK);
    EXPECT_EQ(atHome.call.finish(), E_UNEXPECTED) << "a result is given once";
    CoPumpIncomingCalls(); // the proxy's release
}

TEST_F(ApartmentTest, aPendingCallLeftUnfinishedIsWaitedForWhenItGoes) {
    // Its record and arguments must outlive the home thread's hold on them:
    // a call dropped unfinished waits in its destructor until the home has
    // run it (freed memory otherwise, which the sanitizers report).
    std::atomic<bool> left = false;
    {
        Caller caller(marshalProbe(), [&](IDispatch& proxy) {
            {
                // The inner scope ends the pending call before left is set, so left stays false
                // for as long as the destructor waits.
                PendingNote dropped(5);
                dropped.begin(proxy);
            }
            left = true;
        });
        ASSERT_TRUE(queued.waitFor(1));
        EXPECT_FALSE(left);
        EXPECT_EQ(CoPumpIncomingCalls(), 1u);
    }
    EXPECT_TRUE(left);
    ASSERT_EQ(probe->notes().size(), 1u);
    EXPECT_EQ(probe->notes()[0].n, 5);
}

TEST_F(ApartmentTest, aPendingCallTellsWhenItIsOverAndMayBeFinishedOnAnotherThread) {
    // What a caller that hands the call on needs: whether begin queues it at
    // all, whether the home has run it yet, and its result taken elsewhere.
    win32::Event looked(win32::Event::Reset::Manual, win32::Event::InitialState::Clear);
    win32::Event ran(win32::Event::Reset::Manual, win32::Event::InitialState::Clear);
    // Each flag starts with the opposite of the value expected at the end, so a step that never
    // ran fails the test.
    std::atomic<bool> queues = false;
    std::atomic<bool> overBeforeItRan = true;
    std::atomic<bool> overOnceItRan = false;
    std::atomic<bool> unfinishedOnceItRan = false;
    std::atomic<bool> unfinishedOnceFinished = true;
    std::atomic<HRESULT> result = E_UNEXPECTED;
    {
        Caller caller(marshalProbe(), [&](IDispatch& proxy) {
            queues = com::PendingCall::queues(proxy);
            PendingNote pending(4);
            pending.begin(proxy);
            overBeforeItRan = pending.call.isOver();
            looked.set();
            ran.wait();
            overOnceItRan = pending.call.isOver();
            unfinishedOnceItRan = pending.call.unfinished();
            // The finishing thread has no apartment of its own, as a result can be taken without
            // one. The join keeps pending alive until it is done.
            std::thread([&] { result = pending.call.finish(); }).join();
            unfinishedOnceFinished = pending.call.unfinished();
        });
        ASSERT_TRUE(queued.waitFor(1));
        // Pumping before the caller has looked could run the call too early, and isOver would then
        // rightly answer true. The event ran guards the second look in the same way.
        looked.wait();
        EXPECT_EQ(CoPumpIncomingCalls(), 1u);
        ran.set();
    }
    EXPECT_TRUE(queues);
    EXPECT_FALSE(overBeforeItRan);
    EXPECT_TRUE(overOnceItRan);
    EXPECT_TRUE(unfinishedOnceItRan);
    EXPECT_EQ(result, S_OK);
    EXPECT_FALSE(unfinishedOnceFinished);
    EXPECT_FALSE(com::PendingCall::queues(*probe)) << "its own apartment's object runs at once";
    CoPumpIncomingCalls(); // the proxy's release
}

TEST_F(ApartmentTest, releasingAProxyReleasesTheObjectLaterOnItsHomeThread) {
    IStream* stream = marshalProbe();
    // With the test's own reference gone, only the one in the stream, and later the proxy's, keeps
    // the probe alive.
    probe.reset();
    EXPECT_EQ(Probe::s_alive, 1) << "the stream holds the object";
    {
        Caller caller(stream, [](IDispatch&) {});
    }
    EXPECT_EQ(Probe::s_alive, 1) << "released only when the home thread pumps";
    EXPECT_EQ(CoPumpIncomingCalls(), 1u);
    EXPECT_EQ(Probe::s_alive, 0);
    // The live count alone would not show which thread ran the destructor.
    EXPECT_EQ(Probe::s_destroyedOn, std::this_thread::get_id());
}

TEST_F(ApartmentTest, aStreamReleasedUnusedReleasesItsObject) {
    // The stream is released on the home thread itself, so the probe's reference goes at once and
    // no pump is needed.
    ComPtr<IStream>::adopt(marshalProbe()).reset();
    probe.reset();
    EXPECT_EQ(Probe::s_alive, 0);
}

TEST_F(ApartmentTest, unmarshalledAtHomeTheStreamGivesTheObjectItself) {
    ComPtr<IProbe> direct;
    EXPECT_EQ(CoGetInterfaceAndReleaseStream(marshalProbe(), IProbe::iid, direct.putVoid()), S_OK);
    // Unmarshalled on its home thread, the object comes back as its own pointer with no proxy
    // between, so IProbe is available here although a proxy refuses it.
    EXPECT_EQ(direct.get(), static_cast<IProbe*>(probe.get()));
}

TEST_F(ApartmentTest, aProxyAnswersOnlyAutomationInterfaces) {
    HRESULT asProbe = S_OK;
    HRESULT asUnknown = E_FAIL;
    {
        Caller caller(marshalProbe(), [&](IDispatch& proxy) {
            ComPtr<IUnknown> unknown;
            asUnknown = proxy.QueryInterface(IUnknown::iid, unknown.putVoid());
            ComPtr<IProbe> typed;
            // The stream was marshalled as IProbe, but that does not widen what the proxy offers
            // on another thread.
            asProbe = proxy.QueryInterface(IProbe::iid, typed.putVoid());
        });
    }
    EXPECT_EQ(asUnknown, S_OK);
    EXPECT_EQ(asProbe, E_NOINTERFACE);
    CoPumpIncomingCalls(); // the proxy's release
}

TEST_F(ApartmentTest, marshallingNeedsAnAutomationObject) {
    com::ComModule module;
    const auto factory =
        com::makeComObject<com::ObjectFactory>(module, [](REFIID, void**) { return E_FAIL; });
    ComPtr<IStream> stream;
    // Three refusals follow: an object that is no automation object, a null pointer, and an
    // interface that the probe does not have. None of them may leave a stream behind.
    EXPECT_EQ(
        CoMarshalInterThreadInterfaceInStream(IClassFactory::iid, factory.get(), stream.put()),
        E_NOINTERFACE);
    EXPECT_EQ(CoMarshalInterThreadInterfaceInStream(IProbe::iid, nullptr, stream.put()),
              E_INVALIDARG);
    EXPECT_EQ(CoMarshalInterThreadInterfaceInStream(IClassFactory::iid, probe.get(), stream.put()),
              E_NOINTERFACE);
    EXPECT_FALSE(stream);
}

TEST_F(ApartmentTest, callsFailOnceTheHomeApartmentHasEnded) {
    // The home is another thread here, which ends its apartment while a call is
    // queued to it and before the next is made.
    win32::Event marshalled(win32::Event::Reset::Manual, win32::Event::InitialState::Clear);
    win32::Event end(win32::Event::Reset::Manual, win32::Event::InitialState::Clear);
    IStream* stream = nullptr;
    std::thread home([&] {
        CoInitialize();
        CoSetIncomingCallHook([&] { queued.raise(); });
        {
            const auto homeProbe = com::makeComObject<Probe>();
            // When homeProbe leaves this scope, the marshalled reference is all that keeps the
            // object alive.
            CoMarshalInterThreadInterfaceInStream(IProbe::iid, homeProbe.get(), &stream);
        }
        marshalled.set();
        // This wait does not pump, so the call queued meanwhile is still waiting when
        // CoUninitialize runs, which must fail it instead of leaving its caller blocked.
        end.wait();
        CoUninitialize();
    });
    marshalled.wait();
    ComPtr<IDispatch> proxy;
    ASSERT_EQ(CoGetInterfaceAndReleaseStream(stream, IDispatch::iid, proxy.putVoid()), S_OK);

    std::atomic<HRESULT> pending = S_OK;
    std::thread caller([&] { pending = note(*proxy, 1); });
    // Makes sure that the first call is in the queue before the home ends; otherwise it would only
    // repeat the case of the second call below.
    ASSERT_TRUE(queued.waitFor(1));
    end.set();
    caller.join();
    home.join();
    EXPECT_EQ(pending, RPC_E_DISCONNECTED);
    EXPECT_EQ(note(*proxy, 2), RPC_E_DISCONNECTED);
    PendingNote late(3);
    late.begin(*proxy);
    EXPECT_EQ(late.call.finish(), RPC_E_DISCONNECTED);
    // The proxy still exists here, yet it no longer keeps the home's probe alive.
    EXPECT_EQ(Probe::s_alive, 1) << "only the test's own probe is left";
}

TEST_F(ApartmentTest, aThreadEndingWithoutCoUninitializeReleasesItsObjects) {
    IStream* stream = nullptr;
    std::thread([&] {
        CoInitialize();
        const auto homeProbe = com::makeComObject<Probe>();
        CoMarshalInterThreadInterfaceInStream(IProbe::iid, homeProbe.get(), &stream);
    }).join();
    // The one left is the fixture's probe. The other was released as its thread ended, although
    // the stream made from it has not been used yet.
    EXPECT_EQ(Probe::s_alive, 1);
    ComPtr<IDispatch> proxy;
    EXPECT_EQ(CoGetInterfaceAndReleaseStream(stream, IDispatch::iid, proxy.putVoid()),
              RPC_E_DISCONNECTED);
}

TEST(ApartmentSetup, initializationsNestAndMarshallingNeedsAnApartment) {
    // A fresh thread is sure to have no apartment yet, whatever earlier tests did on the main one.
    std::thread([] {
        const auto probe = com::makeComObject<Probe>();
        ComPtr<IStream> stream;
        EXPECT_EQ(CoMarshalInterThreadInterfaceInStream(IProbe::iid, probe.get(), stream.put()),
                  CO_E_NOTINITIALIZED);
        EXPECT_EQ(CoPumpIncomingCalls(), 0u);

        EXPECT_EQ(CoInitialize(), S_OK);
        // S_FALSE still counts as an initialization and needs its own CoUninitialize; the first of
        // the two only undoes the nesting.
        EXPECT_EQ(CoInitialize(), S_FALSE);
        CoUninitialize();
        EXPECT_EQ(CoMarshalInterThreadInterfaceInStream(IProbe::iid, probe.get(), stream.put()),
                  S_OK)
            << "still an apartment until the last CoUninitialize";
        IStream* handedOver = stream.detach();
        std::thread([handedOver] {
            ComPtr<IDispatch> proxy;
            // Unmarshalling fails without an apartment but still uses up the stream, whose release
            // is then queued to the home thread.
            EXPECT_EQ(CoGetInterfaceAndReleaseStream(handedOver, IDispatch::iid, proxy.putVoid()),
                      CO_E_NOTINITIALIZED);
        }).join();
        CoPumpIncomingCalls(); // the stream's release
        CoUninitialize();
    }).join();
    EXPECT_EQ(Probe::s_alive, 0);
}

TEST(ApartmentSetup, theHookBelongsToTheThreadAndGoesWhenRemoved) {
    Signal woken;
    CoSetIncomingCallHook([&] { woken.raise(); }); // before CoInitialize
    ASSERT_EQ(CoInitialize(), S_OK);
    {
        const auto probe = com::makeComObject<Probe>();
        ComPtr<IStream> stream;
        ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IProbe::iid, probe.get(), stream.put()),
                  S_OK);
        IStream* handedOver = stream.detach();
        std::thread([&] {
            CoInitialize();
            {
                ComPtr<IDispatch> proxy;
                CoGetInterfaceAndReleaseStream(handedOver, IDispatch::iid, proxy.putVoid());
            }
            CoUninitialize();
        }).join();
        // The call to unmarshal queues nothing to the home; only the release of the proxy wakes
        // it.
        EXPECT_EQ(woken.count(), 1) << "the proxy's release was queued";
        CoSetIncomingCallHook({});
        // A stream released on another thread queues its release too; nobody is woken now.
        ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IProbe::iid, probe.get(), stream.put()),
                  S_OK);
        handedOver = stream.detach();
        std::thread([&] { ComPtr<IStream>::adopt(handedOver).reset(); }).join();
        EXPECT_EQ(woken.count(), 1);
        // Without a hook the work is still queued: the proxy's release and the second stream's are
        // both waiting, as nothing has pumped since the start of the test.
        EXPECT_EQ(CoPumpIncomingCalls(), 2u);
    }
    CoUninitialize();
    EXPECT_EQ(Probe::s_alive, 0);
}

} // namespace
