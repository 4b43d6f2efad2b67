// The control's request methods: each puts its request on the wire behind the
// login and writes its trace line; without a connection each fails with its
// error line. And Connect's host-port text, context numbers and trace.

#include "tests/linkctl/control/ScoraTestHost.h"

#include "linkctl/control/ScoraDispatchIds.h"

#include "platform/win32/CodePage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace linkctl::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::Not;
using ::testing::HasSubstr;
using com::VariantValue;

struct RequestCase {
    const char* method;
    DISPID id;
    std::vector<VariantValue> args;
    std::vector<std::string> wire; // the request as the server reads it
    std::string trace;
};

std::vector<RequestCase> requestCases() {
    const auto i4 = VariantValue::i4;
    const auto text = VariantValue::text;
    return {
        {"EnumerateShows", DispidEnumerateShows, {}, {"id=1"}, "EnumerateShows()"},
        {"EnumerateHostsForShow", DispidEnumerateHostsForShow, {text(u"Morning")},
         {"id=2", "SHOW=\"Morning\""}, "EnumerateHostsForShow(Morning)"},
        {"ChangeShow", DispidChangeShow, {i4(0), text(u"Morning"), text(u"secret")},
         {"id=3", "SSN_=0", "SHOW=\"Morning\"", "PASS=\"secret\""},
         "ChangeShow(0,new=Morning,old=password)"},
        {"ConnectToShow", DispidConnectToShow,
         {i4(0), text(u"Sports"), text(u"secret"), text(u"HOST1")},
         {"id=4", "SSN_=0", "SHOW=\"Sports\"", "PASS=\"secret\"", "HOST=\"HOST1\""},
         "ConnectToShow(0,Sports,password,HOST1)"},
        {"EnumerateDirectors", DispidEnumerateDirectors, {i4(0)}, {"id=5", "SSN_=0"},
         "EnumerateDirectors(0)"},
        {"AttachToDirector", DispidAttachToDirector, {i4(0), text(u"Studio-A")},
         {"id=6", "SSN_=0", "DNAM=\"Studio-A\""}, "AttachToDirector(0,Studio-A)"},
        {"AttachAsTalent", DispidAttachAsTalent, {i4(0)}, {"id=7", "SSN_=0"}, "AttachAsTalent(0)"},
        {"PostBusyAllButton", DispidPostBusyAllButton, {i4(0)}, {"id=8", "SSN_=0"},
         "PostBusyAllButton(0)"},
        {"PostDelayDumpButton", DispidPostDelayDumpButton, {i4(0), i4(-1)},
         {"id=9", "SSN_=0", "DOWN=1"}, "PostDelayDumpButton(0,down)"},
        {"PostDelayDumpButton", DispidPostDelayDumpButton, {i4(0), i4(0)},
         {"id=9", "SSN_=0", "DOWN=0"}, "PostDelayDumpButton(0,up)"},
        {"PostDialKey", DispidPostDialKey, {i4(0), i4('#')}, {"id=10", "SSN_=0", "KEY_=35"},
         "PostDialKey(0,#)"},
        {"PostDropButton", DispidPostDropButton, {i4(0), i4(1)}, {"id=11", "SSN_=0", "COL_=1"},
         "PostDropButton(0,1)"},
        {"PostHoldButton", DispidPostHoldButton, {i4(0), i4(3)}, {"id=12", "SSN_=0", "COL_=3"},
         "PostHoldButton(0,3)"},
        {"PostLineButton", DispidPostLineButton, {i4(0), i4(2), i4(1)},
         {"id=13", "SSN_=0", "LINE=2", "COL_=1"}, "PostLineButton(0,2,1)"},
        {"PostMuteButton", DispidPostMuteButton, {i4(0)}, {"id=14", "SSN_=0"}, "PostMuteButton(0)"},
        {"PostNextButton", DispidPostNextButton, {i4(0)}, {"id=15", "SSN_=0"}, "PostNextButton(0)"},
        {"PostRecordButton", DispidPostRecordButton, {i4(0)}, {"id=16", "SSN_=0"},
         "PostRecordButton(0)"},
        {"PostSpeakerButton", DispidPostSpeakerButton, {i4(0)}, {"id=17", "SSN_=0"},
         "PostSpeakerButton(0)"},
        {"PostText", DispidPostText, {i4(0), i4(4), i4(5), text(u"Caf\u00e9 on line 6")},
         {"id=18", "SSN_=0", "TTYP=4", "LINE=5", "TEXT=\"Caf\xe9 on line 6\""},
         "PostText(0,4,5,Caf\xe9 on line 6)"},
        {"PostTransferButton", DispidPostTransferButton, {i4(0)}, {"id=19", "SSN_=0"},
         "PostTransferButton(0)"},
        {"PostUpdateAll", DispidPostUpdateAll, {i4(0)}, {"id=20", "SSN_=0"}, "PostUpdateAll(0)"},
        {"EnumerateShowsForHost", DispidEnumerateShowsForHost, {text(u"HOST1")},
         {"id=21", "HOST=\"HOST1\""}, "EnumerateShowsForHost(HOST1)"},
        {"PostMuteRinger", DispidPostMuteRinger, {i4(0), i4(-1)}, {"id=22", "SSN_=0", "ON__=-1"},
         "PostMuteRinger(0,ON)"},
        {"PostAcousticAdapt", DispidPostAcousticAdapt, {i4(0), i4(0)},
         {"id=23", "SSN_=0", "ON__=0"}, "PostAcousticAdapt(0,OFF)"},
    };
}

using ScoraRequestsTest = ScoraTest;

TEST_F(ScoraRequestsTest, everyRequestGoesOnTheWireBehindTheLoginAndIsTraced) {
    ServerPeer peer = openAndConnect();
    for (RequestCase& request : requestCases()) {
        SCOPED_TRACE(request.trace);
        ASSERT_EQ(call(request.id, request.args), S_OK);
        const auto received = peer.receive();
        ASSERT_TRUE(received);
        EXPECT_THAT(fieldsOf(*received), ElementsAreArray(request.wire));
        EXPECT_THAT(traceLines(), Contains(request.trace));
    }
    EXPECT_THAT(traceLines(), Not(Contains(HasSubstr("secret"))));
}

TEST_F(ScoraRequestsTest, withoutAConnectionEveryRequestFailsWithItsErrorLine) {
    for (bool open : {false, true}) {
        if (open) {
            ASSERT_EQ(call(DispidOpenControl), S_OK);
        }
        for (RequestCase& request : requestCases()) {
            SCOPED_TRACE(request.trace);
            EXPECT_EQ(call(request.id, request.args), E_FAIL);
            EXPECT_THAT(traceLines(), Contains(std::string("ERROR: ") + request.method + " failed!"));
        }
    }
}

TEST_F(ScoraRequestsTest, theLoginCarriesTheUserAndPasswordAndIsTheFirstFrame) {
    ASSERT_EQ(call(DispidOpenControl), S_OK);
    // Requests made before the socket is up queue behind the login.
    ASSERT_EQ(call(DispidConnect, {VariantValue::text(u"127.0.0.1:" +
                                                      win32::utf8ToWide(std::to_string(
                                                          m_server.port())) +
                                                      u",async"),
                                   VariantValue::text(u"bob"), VariantValue::text(u"bpw")}),
              S_OK);
    ASSERT_EQ(call(DispidEnumerateShows), S_OK);
    ServerPeer peer(m_server.accept());
    const auto login = peer.receive();
    ASSERT_TRUE(login);
    EXPECT_THAT(fieldsOf(*login), ElementsAreArray({"id=0", "USER=\"bob\"", "PASS=\"bpw\""}));
    const auto next = peer.receive();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetId(), 1);
    EXPECT_THAT(traceLines(),
                Contains("Connect(127.0.0.1:" + std::to_string(m_server.port()) +
                         ",async,bob,password)"));
    EXPECT_THAT(traceLines(), Not(Contains(HasSubstr("bpw"))));
}

TEST_F(ScoraRequestsTest, onlyAsyncRightAfterTheCommaAsksForTheAsynchronousModeAndContextsCount) {
    struct ModeCase {
        const char* suffix;
        const char* mode;
    };
    ASSERT_EQ(call(DispidOpenControl), S_OK);
    const std::string address = "127.0.0.1:" + std::to_string(m_server.port());
    int context = 0;
    for (const ModeCase& mode :
         {ModeCase{",async", "async mode"}, ModeCase{",asyncX", "async mode"},
          ModeCase{",Async", "legacy mode"}, ModeCase{",sync", "legacy mode"},
          ModeCase{"", "legacy mode"}}) {
        SCOPED_TRACE(mode.suffix);
        const std::string hostPort = address + mode.suffix;
        std::thread server([&] {
            // A legacy Connect waits for the login's reply; give it one.
            ServerPeer peer(m_server.accept());
            if (peer.receive())
                peer.send(*makeMessage(-1, {{"RET_", 1}}));
        });
        EXPECT_EQ(call(DispidConnect, {VariantValue::text(win32::utf8ToWide(hostPort)),
                                       VariantValue::text(u"u"), VariantValue::text(u"p")}),
                  S_OK);
        server.join();
        ++context;
        EXPECT_THAT(traceLines(), Contains("Connect(" + hostPort + ",u,password)"));
        EXPECT_THAT(traceLines(), Contains("DMT: Set(context=" + std::to_string(context) + "," +
                                           mode.mode + ")"));
        ASSERT_EQ(call(DispidDisconnect), S_OK);
    }
}

// Requests go out the moment they are made, not held back by Nagle's
// algorithm until the server acknowledges the one before. The server here
// answers each pair of requests only once it has both, as a server busy with
// the first would; having answered before, its end of the connection is in
// interactive mode and acknowledges late (delayed ACK, some 40 ms on Linux),
// so without TCP_NODELAY the second request waits for that acknowledgement.
// This checks a function ("no waiting for an ACK"), not a speed: the two
// frames leave within microseconds of each other, and the bound of 20 ms is
// far above that, so that a loaded or sanitized run cannot fail it, yet half
// of the stall it guards against. The median of several pairs is taken so
// that one descheduled read of the server's cannot decide it.
TEST_F(ScoraRequestsTest, backToBackRequestsGoOutWithoutWaitingForTheServersAcknowledgement) {
    using Clock = std::chrono::steady_clock;
    ServerPeer peer = openAndConnect();
    const auto answer = makeMessage(9, {{"SSN_", 0}, {"ON__", 1}});
    ASSERT_TRUE(peer.send(*answer));
    constexpr int Pairs = 9;
    std::vector<double> gapsMs;
    for (int pair = 0; pair < Pairs; ++pair) {
        ASSERT_EQ(call(DispidPostLineButton, {VariantValue::i4(0), VariantValue::i4(pair),
                                              VariantValue::i4(0)}),
                  S_OK);
        ASSERT_EQ(call(DispidPostHoldButton, {VariantValue::i4(0), VariantValue::i4(0)}), S_OK);
        const auto first = peer.receive();
        const Clock::time_point firstArrived = Clock::now();
        const auto second = peer.receive();
        const Clock::time_point secondArrived = Clock::now();
        ASSERT_TRUE(first && first->GetId() == 13);
        ASSERT_TRUE(second && second->GetId() == 12);
        ASSERT_TRUE(peer.send(*answer));
        gapsMs.push_back(
            std::chrono::duration<double, std::milli>(secondArrived - firstArrived).count());
    }
    std::sort(gapsMs.begin(), gapsMs.end());
    const double medianMs = gapsMs[gapsMs.size() / 2];
    std::printf("request spacing: median %.3f ms, longest %.3f ms\n", medianMs, gapsMs.back());
    EXPECT_LT(medianMs, 20.0);
}

} // namespace
} // namespace linkctl::test
