// Received messages become _IScoraEvents events: one per message, on the desk's
// thread, in arrival order, never inside a call to the control, each traced
// with its handler's line.

#include "tests/linkctl/control/ScoraTestHost.h"

#include "linkctl/control/LinkboxIds.h"
#include "linkctl/control/ScoraDispatchIds.h"

#include "platform/com/Apartment.h"
#include "platform/com/ComObject.h"
#include "platform/win32/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace linkctl::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;

// A second sink that reads events as they arrive, without any description of
// the source interface: what a client written against the interface's
// documentation sees, dispatch ids and variant types included.
class RawSink final : public com::ComObject<IDispatch> {
public:
    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (riid == DIID__IScoraEvents) {
            AddRef();
            *object = static_cast<IDispatch*>(this);
            return S_OK;
        }
        return ComObject::QueryInterface(riid, object);
    }
    HRESULT GetIDsOfNames(REFIID, const OLECHAR* const*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                   UINT*) override {
        std::string types;
        for (UINT i = params->cArgs; i-- > 0;) // rgvarg holds the last argument first
            types += std::string(types.empty() ? "" : ",") +
                     (params->rgvarg[i].vt == VT_BSTR ? "BSTR"
                      : params->rgvarg[i].vt == VT_I4 ? "I4"
                                                       : "other");
        calls.push_back(std::to_string(member) + ":" + types);
        return S_OK;
    }
    std::vector<std::string> calls;
};

struct EventCase {
    std::int32_t id;
    std::vector<Field> fields;
    std::string event; // as RecordedEvent::text
    std::string trace; // the handler's line
    std::string name;  // the handler's trace name
};

std::vector<EventCase> eventCases() {
    return {
        {0, {{"SHOW", "Morning"}, {"PASS", 1}, {"ACTV", 0}, {"HOST", "HOST1"}, {"LAST", 5}},
         "EnumerateShowsCallback(\"Morning\",1,0,\"HOST1\",1)",
         "EnumerateShowsCallback(Morning,pass,inactive,HOST1,last)", "EnumerateShowsCallback"},
        {1, {{"HOST", "HOST1"}, {"LAST", 0}}, "EnumerateHostsCallback(\"HOST1\",0)",
         "EnumerateHostsCallback(HOST1,not_last)", "EnumerateHostsCallback"},
        {2, {{"SSN_", 0}, {"DNAM", "Studio-A"}, {"TLNT", 1}, {"FREE", 0}, {"LAST", 1}},
         "EnumerateDirectorsCallback(0,\"Studio-A\",1,0,1)",
         "EnumerateDirectorsCallback(0,Studio-A,talent,not_free,last)",
         "EnumerateDirectorsCallback"},
        {3, {{"SSN_", 0}, {"NLIN", 12}, {"NHYB", 4}}, "SendShowInfo(0,12,4)", "SendShowInfo(0,12,4)",
         "SendShowInfo"},
        {4, {{"SSN_", 0}, {"TLNT", 0}}, "SendMode(0,0)", "SendMode(0,producer)", "SendMode"},
        {5, {{"SSN_", 0}, {"NEWS", "Sports"}, {"OLDS", "Morning"}},
         "SendShowChange(0,\"Sports\",\"Morning\")", "SendShowChange(0,new=Sports,old=Morning)",
         "SendShowChange"},
        {6, {{"SSN_", 0}, {"ON__", 7}}, "SendRecord(0,1)", "SendRecord(0,on)", "SendRecord"},
        {6, {{"SSN_", 0}}, "SendRecord(0,0)", "SendRecord(0,off)", "SendRecord"},
        {7, {{"SSN_", 0}, {"ON__", 1}}, "SendBusyAll(0,1)", "SendBusyAll(0,on)", "SendBusyAll"},
        {8, {{"SSN_", 0}, {"ON__", 0}}, "SendTransfer(0,0)", "SendTransfer(0,off)", "SendTransfer"},
        {9, {{"SSN_", 0}, {"ON__", 1}}, "SendMute(0,1)", "SendMute(0,on)", "SendMute"},
        {10, {{"SSN_", 0}, {"ON__", 1}}, "SendRingMute(0,1)", "SendRingMute(0,on)", "SendRingMute"},
        {11, {{"SSN_", 0}, {"ON__", 1}}, "SendDelayDump(0,1)", "SendDelayDump(0,on)",
         "SendDelayDump"},
        {12, {{"SSN_", 0}, {"ON__", 1}}, "SendHandset(0,1)", "SendHandset(0,on)", "SendHandset"},
        {13, {{"SSN_", 0}, {"ON__", 0}}, "SendSpeaker(0,0)", "SendSpeaker(0,off)", "SendSpeaker"},
        {14, {{"SSN_", 0}, {"LINE", 3}, {"COL_", 1}, {"STAT", 0x301}, {"TIME", 12}},
         "SendLineState(0,3,1,769,12)", "SendLineState(0,3,1,769,12)", "SendLineState"},
        {15, {{"SSN_", 0}, {"LINE", 4}, {"COL_", 0}}, "SendSeizeLine(0,4,0)",
         "SendSeizeLine(0,4,0)", "SendSeizeLine"},
        {16, {{"SSN_", 0}, {"LINE", 5}}, "SendRingLine(0,null,5)", "SendRingLine(0,(null),5)",
         "SendRingLine"},
        {17, {{"SSN_", 0}, {"CLID", "555-0100"}, {"LINE", 5}}, "SendDropLine(0,\"555-0100\",5)",
         "SendDropLine(0,555-0100,5)", "SendDropLine"},
        {18, {{"SSN_", 0}, {"CLID", "555-0101"}, {"LINE", 6}, {"COL_", 1}},
         "SendAnswerLine(0,\"555-0101\",6,1)", "SendAnswerLine(0,555-0101,6,1)", "SendAnswerLine"},
        {19, {{"SSN_", 0}, {"CLID", "555-0102"}, {"LINE", 7}, {"COL_", 0}},
         "SendSelectLine(0,\"555-0102\",7,0)", "SendSelectLine(0,555-0102,7,0)", "SendSelectLine"},
        {20, {{"SSN_", 0}, {"KEY_", 0x23}}, "SendDialKey(0,35)", "SendDialKey(0,#)", "SendDialKey"},
        {20, {{"SSN_", 0}, {"KEY_", 0x1B2}}, "SendDialKey(0,-78)", "SendDialKey(0,\xb2)",
         "SendDialKey"},
        {21, {{"SSN_", 0}, {"TTYP", 4}, {"TEXT", "Caf\xe9"}, {"LINE", 2}},
         "SendText(0,4,\"Caf\xc3\xa9\",2)", "SendText(0,4,Caf\xe9,2)", "SendText"},
        {22, {{"SSN_", 0}, {"ENUM", 77}, {"ETXT", "Show is full"}},
         "SendError(0,77,\"Show is full\")", "SendError(0,77,Show is full)", "SendError"},
        {23, {{"SHOW", "Sports"}, {"LAST", 1}}, "EnumerateShowsForHostCallback(\"Sports\",1)",
         "EnumerateShowsForHostCallback(Sports,last)", "EnumerateShowsForHost"},
    };
}

// How many times the process's threads other than the calling one have gone
// to sleep (their voluntary context switches) since they began.
std::uint64_t sleepsOfOtherThreads() {
    std::uint64_t sleeps = 0;
    const std::string self = std::to_string(gettid());
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self)
            continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            constexpr std::string_view Key = "voluntary_ctxt_switches:";
            if (line.starts_with(Key))
                sleeps += std::stoull(line.substr(Key.size()));
        }
    }
    return sleeps;
}

class ScoraEventsTest : public ScoraTest {
protected:
    // Connected, with the async connect's own success event taken away.
    ServerPeer connected() {
        ServerPeer peer = openAndConnect();
        EXPECT_TRUE(pumpUntilEvents(1));
        EXPECT_EQ(m_events.at(0).text(), "SendError(0,98,\"Socket connect success\")");
        m_events.clear();
        return peer;
    }
};

TEST_F(ScoraEventsTest, everyReceivedMessageRaisesItsEventWithItsTraceLines) {
    ServerPeer peer = connected();
    for (EventCase& received : eventCases()) {
        SCOPED_TRACE(received.event);
        m_events.clear();
        ASSERT_TRUE(peer.send(*makeMessage(received.id, received.fields)));
        ASSERT_TRUE(pumpUntilEvents(1));
        EXPECT_EQ(m_events.at(0).text(), received.event);
        const auto lines = traceLines();
        EXPECT_THAT(lines, Contains("Call " + received.name + "!"));
        EXPECT_THAT(lines, Contains(received.trace));
        EXPECT_THAT(lines, Contains("Return from call to " + received.name + "!"));
    }
}

TEST_F(ScoraEventsTest, aSecondSinkSeesEachEventsDispatchIdAndArgumentTypes) {
    ServerPeer peer = connected();
    auto raw = com::makeComObject<RawSink>();
    com::ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(m_control->QueryInterface(IConnectionPointContainer::iid, container.putVoid()), S_OK);
    com::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(DIID__IScoraEvents, point.put()), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(raw.get(), &cookie), S_OK);

    // One message of each id 0 to 23, in order.
    std::vector<EventCase> cases;
    for (EventCase& received : eventCases()) {
        if (cases.empty() || cases.back().id != received.id)
            cases.push_back(std::move(received));
    }
    for (EventCase& received : cases)
        ASSERT_TRUE(peer.send(*makeMessage(received.id, received.fields)));
    ASSERT_TRUE(pumpUntil([&] { return raw->calls.size() >= cases.size(); }));
    point->Unadvise(cookie);

    EXPECT_THAT(raw->calls,
                ElementsAreArray({"1:BSTR,I4,I4,BSTR,I4", "2:BSTR,I4", "3:I4,BSTR,I4,I4,I4",
                                  "4:I4,I4,I4", "5:I4,I4", "6:I4,BSTR,BSTR", "7:I4,I4", "8:I4,I4",
                                  "9:I4,I4", "10:I4,I4", "11:I4,I4", "12:I4,I4", "13:I4,I4",
                                  "14:I4,I4", "15:I4,I4,I4,I4,I4", "16:I4,I4,I4",
                                  "17:I4,BSTR,I4", "18:I4,BSTR,I4", "19:I4,BSTR,I4,I4",
                                  "20:I4,BSTR,I4,I4", "21:I4,I4", "22:I4,I4,BSTR,I4",
                                  "23:I4,I4,BSTR", "24:BSTR,I4"}));
    EXPECT_EQ(m_events.size(), cases.size()); // the first sink got every one too
}

TEST_F(ScoraEventsTest, unknownIdsAreReportedAndARepliesRaiseNothing) {
    ServerPeer peer = connected();
    for (std::int32_t id : {24, 100, -2, -1})
        ASSERT_TRUE(peer.send(*makeMessage(id, {{"SSN_", 0}})));
    // A known message behind them shows they have all been taken.
    ASSERT_TRUE(peer.send(*makeMessage(3, {{"SSN_", 0}, {"NLIN", 24}, {"NHYB", 2}})));
    ASSERT_TRUE(pumpUntilEvents(1));
    EXPECT_EQ(m_events.at(0).text(), "SendShowInfo(0,24,2)");
    EXPECT_EQ(m_events.size(), 1u);

    const auto boxes = messageBoxes().requests();
    ASSERT_EQ(boxes.size(), 3u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, "Message index is not recognized!");
        EXPECT_EQ(box.caption, "Linkbox2 Internal Error");
    }
}

TEST_F(ScoraEventsTest, eventsComeOnTheHomeThreadInArrivalOrderAndNeverInsideACall) {
    ServerPeer peer = connected();
    constexpr int Count = 300;
    for (int line = 0; line < Count; ++line) {
        ASSERT_TRUE(peer.send(*makeMessage(
            14, {{"SSN_", 0}, {"LINE", line}, {"COL_", 0}, {"STAT", 0x100}, {"TIME", 0}})));
        // The desk keeps calling meanwhile; no event may run inside these calls.
        if (line % 10 == 0) {
            ASSERT_EQ(call(DispidPostNextButton, {com::VariantValue::i4(0)}), S_OK);
        }
    }
    ASSERT_TRUE(pumpUntilEvents(Count));
    for (int line = 0; line < Count; ++line) {
        const RecordedEvent& event = m_events[line];
        EXPECT_EQ(event.text(), "SendLineState(0," + std::to_string(line) + ",0,256,0)");
        EXPECT_TRUE(event.onHomeThread);
        EXPECT_FALSE(event.insideControlCall);
    }
}

// A message that comes alone, after the last one's event, goes from the
// thread that read it straight to the desk's thread: of the control's threads
// only the read thread wakes for it, once, where the dispatch thread would
// wake as well. The margin is for the odd lock the two threads meet on. A
// read thread not back asleep when the next message comes sleeps less, which
// a busy machine makes common: only the count's upper end is looked at.
TEST_F(ScoraEventsTest, aLoneMessageWakesOnlyTheThreadThatReadsIt) {
    ServerPeer peer = connected();
    auto sendLine = [&](int line) {
        return peer.send(*makeMessage(15, {{"SSN_", 0}, {"LINE", line}, {"COL_", 0}}));
    };
    ASSERT_TRUE(sendLine(0));
    ASSERT_TRUE(pumpUntilEvents(1));
    constexpr int Lone = 40;
    const std::uint64_t sleepsBefore = sleepsOfOtherThreads();
    // The control's threads have all waited for something by now.
    ASSERT_GT(sleepsBefore, 0u) << "the count sees no thread sleep";
    for (int line = 1; line <= Lone; ++line) {
        ASSERT_TRUE(sendLine(line));
        ASSERT_TRUE(pumpUntilEvents(static_cast<std::size_t>(line) + 1));
    }
    const std::uint64_t sleeps = sleepsOfOtherThreads() - sleepsBefore;
    EXPECT_LT(sleeps, std::uint64_t{Lone} * 3 / 2);
    for (int line = 0; line <= Lone; ++line)
        EXPECT_EQ(m_events[static_cast<std::size_t>(line)].text(),
                  "SendSeizeLine(0," + std::to_string(line) + ",0)");
}

// A burst that is waiting when the desk's thread next lets calls in is raised
// in the turn that brings its first event: one call hands it all over, a
// second only when the first turn had lasted its slice before it was through.
// Each event is complete before the next begins.
TEST_F(ScoraEventsTest, aWaitingBurstComesInTheTurnThatBringsItsFirstEventOneEventAtATime) {
    ServerPeer peer = connected();
    // Within one batch of the dispatch thread.
    constexpr int Count = 60;
    int depth = 0;
    int deepest = 0;
    m_onEvent = [&](const RecordedEvent&) {
        deepest = std::max(deepest, ++depth);
        // A handler that calls the control meanwhile, as the desk's do.
        EXPECT_EQ(call(DispidPostNextButton, {com::VariantValue::i4(0)}), S_OK);
        --depth;
    };
    for (int line = 0; line < Count; ++line)
        ASSERT_TRUE(peer.send(*makeMessage(15, {{"SSN_", 0}, {"LINE", line}, {"COL_", 0}})));
    ASSERT_TRUE(waitWithoutPumping(
        [&] { return traceCount("DMT: Write queue message OK") >= std::size_t{Count}; }));

    std::size_t calls = 0;
    while (m_events.size() < std::size_t{Count}) {
        ASSERT_TRUE(waitWithoutPumping([] { return CoHasIncomingCalls(); }));
        calls += CoPumpIncomingCalls();
    }
    m_onEvent = nullptr;
    EXPECT_LE(calls, 2u);
    EXPECT_EQ(deepest, 1);
    ASSERT_EQ(m_events.size(), std::size_t{Count});
    for (int line = 0; line < Count; ++line)
        EXPECT_EQ(m_events[static_cast<std::size_t>(line)].text(),
                  "SendSeizeLine(0," + std::to_string(line) + ",0)");
}

// A handler's fault ends the call that raised it, but holds back no event
// behind it: each comes without another message to fetch it, in order.
TEST_F(ScoraEventsTest, faultingHandlersHoldNoEventBack) {
    ServerPeer peer = connected();
    constexpr int Count = 6;
    m_onEvent = [](const RecordedEvent&) { throw std::runtime_error("a handler's fault"); };
    for (int line = 0; line < Count; ++line)
        ASSERT_TRUE(peer.send(*makeMessage(15, {{"SSN_", 0}, {"LINE", line}, {"COL_", 0}})));
    ASSERT_TRUE(waitWithoutPumping(
        [&] { return traceCount("DMT: Write queue message OK") >= std::size_t{Count}; }));
    ASSERT_TRUE(pumpUntilEvents(Count));
    m_onEvent = nullptr;
    for (int line = 0; line < Count; ++line)
        EXPECT_EQ(m_events[static_cast<std::size_t>(line)].text(),
                  "SendSeizeLine(0," + std::to_string(line) + ",0)");
}

// A handler that lets window messages through, as a message box does, lets
// calls into the desk's thread but no other event: the rest of a burst waits
// until the handler has returned, and then comes in order.
TEST_F(ScoraEventsTest, aBoxOpenInAHandlerHoldsTheEventsBehindItBack) {
    ServerPeer peer = connected();
    constexpr int Count = 40;
    int depth = 0;
    int deepest = 0;
    std::size_t raisedWhileTheBoxWasOpen = 0;
    m_onEvent = [&](const RecordedEvent&) {
        deepest = std::max(deepest, ++depth);
        if (m_events.size() == 1) {
            // The box opens once the whole burst waits, and stays a while.
            EXPECT_TRUE(waitWithoutPumping(
                [&] { return traceCount("DMT: Write queue message OK") >= std::size_t{Count}; }));
            const auto closes = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
            win32::Event never(win32::Event::Reset::Manual, win32::Event::InitialState::Clear);
            win32::WaitableObject* const handle = &never;
            while (std::chrono::steady_clock::now() < closes) {
                CoWaitForMultipleHandles(10, std::span(&handle, 1));
                CoPumpIncomingCalls();
            }
            raisedWhileTheBoxWasOpen = m_events.size() - 1;
        }
        --depth;
    };
    for (int line = 0; line < Count; ++line)
        ASSERT_TRUE(peer.send(*makeMessage(15, {{"SSN_", 0}, {"LINE", line}, {"COL_", 0}})));
    ASSERT_TRUE(pumpUntilEvents(Count));
    m_onEvent = nullptr;
    EXPECT_EQ(raisedWhileTheBoxWasOpen, 0u);
    EXPECT_EQ(deepest, 1);
    for (int line = 0; line < Count; ++line)
        EXPECT_EQ(m_events[static_cast<std::size_t>(line)].text(),
                  "SendSeizeLine(0," + std::to_string(line) + ",0)");
}

} // namespace
} // namespace linkctl::test
