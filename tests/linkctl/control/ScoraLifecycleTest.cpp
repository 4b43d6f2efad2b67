// Opening and closing the control, the outcomes of Connect in both modes,
// Disconnect and reconnecting, and the class's registration.

#include "tests/linkctl/control/ScoraTestHost.h"

#include "linkctl/control/LinkboxIds.h"
#include "linkctl/control/ScoraDispatchIds.h"

#include "tests/linkctl/transport/BoundedWait.h"

#include "platform/com/Classes.h"
#include "platform/com/ServerExports.h"
#include "platform/registry/Registry.h"
#include "platform/win32/CodePage.h"
#include "platform/win32/MessageBox.h"

#include <dlfcn.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace linkctl::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using com::VariantValue;

class ScoraLifecycleTest : public ScoraTest {
protected:
    HRESULT connect(const std::string& hostPort) {
        return call(DispidConnect, {VariantValue::text(win32::utf8ToWide(hostPort)),
                                    VariantValue::text(u"alice"), VariantValue::text(u"apw")});
    }

    // A legacy Connect against a server that answers the login with reply.
    HRESULT legacyConnect(std::function<void(ServerPeer&)> reply) {
        std::thread server([&] {
            ServerPeer peer(m_server.accept());
            if (peer.receive())
                reply(peer);
            m_lastPeer = std::move(peer);
        });
        const HRESULT result = connect(m_server.text());
        server.join();
        return result;
    }

    std::optional<ServerPeer> m_lastPeer;
};

TEST_F(ScoraLifecycleTest, legacyConnectSucceedsOnlyOnAReplyWithANonZeroResult) {
    struct ReplyCase {
        const char* what;
        std::vector<Field> fields;
        std::int32_t id;
        HRESULT expected;
    };
    ASSERT_EQ(call(DispidOpenControl), S_OK);
    for (const ReplyCase& reply :
         {ReplyCase{"accepted", {{"RET_", 1}}, -1, S_OK},
          ReplyCase{"refused", {{"RET_", 0}}, -1, E_FAIL},
          ReplyCase{"no reply first", {{"SSN_", 0}, {"NLIN", 12}, {"NHYB", 2}}, 3, E_FAIL}}) {
        SCOPED_TRACE(reply.what);
        EXPECT_EQ(legacyConnect([&](ServerPeer& peer) {
                      peer.send(*makeMessage(reply.id, reply.fields));
                  }),
                  reply.expected);
        ASSERT_EQ(call(DispidDisconnect), S_OK);
    }
}

TEST_F(ScoraLifecycleTest, aRefusedSocketFailsALegacyConnectAndIsReportedToAnAsyncOne) {
    const std::string refused = [] {
        LoopbackServer closed; // its port is free again once it goes
        return closed.text();
    }();
    ASSERT_EQ(call(DispidOpenControl), S_OK);
    EXPECT_EQ(connect(refused), E_FAIL);
    EXPECT_EQ(connect(refused + ",async"), S_OK);
    ASSERT_TRUE(pumpUntilEvents(1));
    EXPECT_EQ(m_events.at(0).text(), "SendError(0,98001,\"Socket connect failed\")");
}

TEST_F(ScoraLifecycleTest, connectNeedsAnOpenControlAndUsesNoContextWhenClosed) {
    EXPECT_EQ(connect(m_server.text() + ",async"), E_FAIL);
    EXPECT_THAT(traceLines(), Contains("ERROR: Connect: Control not open!"));
    ASSERT_EQ(call(DispidOpenControl), S_OK);
    ASSERT_EQ(connect(m_server.text() + ",async"), S_OK);
    EXPECT_THAT(traceLines(), Contains("DMT: Set(context=1,async mode)"));
}

TEST_F(ScoraLifecycleTest, aReconnectDropsTheOldConnectionAndWhatItStillSends) {
    ServerPeer first = openAndConnect();
    ASSERT_TRUE(pumpUntilEvents(1)); // connect success
    ASSERT_EQ(connect(m_server.text() + ",async"), S_OK);
    ServerPeer second(m_server.accept());
    const auto login = second.receive();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->GetId(), 0);
    ASSERT_TRUE(pumpUntilEvents(2));
    m_events.clear();

    // The old connection is closed by the control; whatever it still had on
    // its way is not raised. The new one carries on.
    EXPECT_TRUE(first.socket().seesEndOfStream());
    ASSERT_TRUE(second.send(*makeMessage(7, {{"SSN_", 0}, {"ON__", 1}})));
    ASSERT_TRUE(pumpUntilEvents(1));
    EXPECT_EQ(m_events.at(0).text(), "SendBusyAll(0,1)");
}

// The report of a lost socket can still wait in the queue for the home
// thread when the desk connects anew; raised then, it would give up the good
// new connection.
TEST_F(ScoraLifecycleTest, aLostSocketsReportStillQueuedAtAReconnectIsNotRaised) {
    std::optional<ServerPeer> first = openAndConnect();
    ASSERT_TRUE(pumpUntilEvents(1)); // connect success
    m_events.clear();
    first.reset();
    ASSERT_TRUE(waitWithoutPumping([&] {
        return traceCount("DMT: SendError(session=0,id=98002,msg='Socket read failed')") == 1;
    }));

    ASSERT_EQ(connect(m_server.text() + ",async"), S_OK);
    ServerPeer second(m_server.accept());
    ASSERT_TRUE(second.receive()); // the login
    ASSERT_TRUE(second.send(*makeMessage(7, {{"SSN_", 0}, {"ON__", 1}})));
    ASSERT_TRUE(pumpUntil([&] {
        return !m_events.empty() && m_events.back().text() == "SendBusyAll(0,1)";
    }));
    for (const RecordedEvent& event : m_events)
        EXPECT_NE(event.text(), "SendError(0,98002,\"Socket read failed\")");
}

TEST_F(ScoraLifecycleTest, disconnectSendsNothingQueuedAndRequestsFailAfterIt) {
    ASSERT_EQ(call(DispidOpenControl), S_OK);
    ASSERT_EQ(connect(m_server.text() + ",async"), S_OK);
    ServerPeer peer(m_server.accept());
    ASSERT_TRUE(peer.receive()); // the login
    ASSERT_EQ(call(DispidDisconnect), S_OK);
    EXPECT_TRUE(peer.socket().seesEndOfStream());
    EXPECT_EQ(call(DispidPostUpdateAll, {VariantValue::i4(0)}), E_FAIL);
    EXPECT_EQ(call(DispidDisconnect), S_OK);
}

TEST_F(ScoraLifecycleTest, openTwiceFailsCloseTwiceIsHarmlessAndReopeningWorks) {
    EXPECT_EQ(call(DispidCloseControl), S_OK);
    EXPECT_THAT(traceLines(), Contains("CloseControl: Already closed!"));
    ASSERT_EQ(call(DispidOpenControl), S_OK);
    EXPECT_EQ(call(DispidOpenControl), E_FAIL);
    ASSERT_EQ(call(DispidCloseControl), S_OK);
    EXPECT_THAT(traceLines(), Contains("CloseControl: Exit."));

    ServerPeer peer = openAndConnect();
    ASSERT_TRUE(pumpUntilEvents(1));
    ASSERT_TRUE(peer.send(*makeMessage(9, {{"SSN_", 0}, {"ON__", 1}})));
    ASSERT_TRUE(pumpUntilEvents(2));
    EXPECT_EQ(m_events.at(1).text(), "SendMute(0,1)");
}

TEST_F(ScoraLifecycleTest, closingWithMessagesStillQueuedRaisesNothingInsideTheCall) {
    ServerPeer peer = openAndConnect();
    ASSERT_TRUE(pumpUntilEvents(1));
    m_events.clear();
    constexpr std::size_t Count = 200;
    for (int line = 0; line < static_cast<int>(Count); ++line)
        ASSERT_TRUE(peer.send(*makeMessage(15, {{"SSN_", 0}, {"LINE", line}, {"COL_", 0}})));
    // Every message queued for dispatch and none raised: this thread does not pump.
    ASSERT_TRUE(waitWithoutPumping(
        [&] { return traceCount("DMT: Write queue message OK") >= Count; }));
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(call(DispidCloseControl), S_OK);
    for (const RecordedEvent& event : m_events)
        EXPECT_FALSE(event.insideControlCall) << event.text();
    EXPECT_THAT(traceLines(), Contains("CloseControl: Exit."));

    // Nothing of the old session surfaces after the control is opened again.
    const std::size_t before = m_events.size();
    ASSERT_EQ(call(DispidOpenControl), S_OK);
    ASSERT_EQ(connect(m_server.text() + ",async"), S_OK);
    ServerPeer next(m_server.accept());
    ASSERT_TRUE(pumpUntilEvents(before + 1));
    EXPECT_EQ(m_events.back().text(), "SendError(0,98,\"Socket connect success\")");
}

TEST_F(ScoraLifecycleTest, closingFromInsideAnEventHandlerNeitherHangsNorLosesTheControl) {
    ServerPeer peer = openAndConnect();
    ASSERT_TRUE(pumpUntilEvents(1));
    HRESULT closed = E_UNEXPECTED;
    m_onEvent = [&](const RecordedEvent& event) {
        if (event.name == "SendRecord")
            closed = call(DispidCloseControl);
    };
    ASSERT_TRUE(peer.send(*makeMessage(6, {{"SSN_", 0}, {"ON__", 1}})));
    for (int line = 0; line < 20; ++line)
        ASSERT_TRUE(peer.send(*makeMessage(15, {{"SSN_", 0}, {"LINE", line}, {"COL_", 0}})));
    ASSERT_TRUE(pumpUntil([&] { return closed != E_UNEXPECTED; }));
    EXPECT_EQ(closed, S_OK);
    m_onEvent = nullptr;

    // The control opens again once the old dispatch thread has ended.
    ServerPeer again = openAndConnect();
    const std::size_t before = m_events.size();
    ASSERT_TRUE(again.send(*makeMessage(9, {{"SSN_", 0}, {"ON__", 1}})));
    ASSERT_TRUE(pumpUntil([&] { return m_events.size() > before &&
                                       m_events.back().text() == "SendMute(0,1)"; }));
}

// Boxes shown without waiting stay unanswered until the test answers them, as
// a desk's box waits for the screener; installed for the life of the object.
class UnansweredBoxes final : public win32::MessageBoxPresenter {
public:
    int present(const win32::MessageBoxRequest& request) override {
        return win32::defaultAnswer(request.type);
    }
    void presentWithoutWaiting(const win32::MessageBoxRequest&, AnswerHandler answered) override {
        std::lock_guard guard(m_lock);
        m_pending.push_back(std::move(answered));
    }
    std::size_t pending() {
        std::lock_guard guard(m_lock);
        return m_pending.size();
    }
    void answerAll() {
        std::vector<AnswerHandler> answers;
        {
            std::lock_guard guard(m_lock);
            answers.swap(m_pending);
        }
        for (AnswerHandler& answered : answers)
            answered(win32::IDOK);
    }

private:
    std::mutex m_lock;
    std::vector<AnswerHandler> m_pending;
};

// The answer to a box that the control showed without waiting runs the
// module's code: the module stays loaded while such a box waits, also when
// nothing else of it is left.
TEST_F(ScoraLifecycleTest, theModuleCannotBeUnloadedWhileABoxItShowedWaitsForItsAnswer) {
    using namespace std::chrono_literals;
    void* const module = dlopen(LINKBOX2A_PATH, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(module, nullptr) << "the control's module is loaded by the fixture";
    const struct Loaded {
        void* module;
        ~Loaded() { dlclose(module); }
    } loaded{module};
    const auto canUnloadNow =
        reinterpret_cast<com::DllCanUnloadNowFunction>(dlsym(module, com::kDllCanUnloadNow));
    ASSERT_NE(canUnloadNow, nullptr);
    const auto boxes = std::make_shared<UnansweredBoxes>();
    const struct Installed {
        std::shared_ptr<UnansweredBoxes> boxes;
        std::shared_ptr<win32::MessageBoxPresenter> previous;
        ~Installed() {
            win32::setMessageBoxPresenter(previous);
            boxes->answerAll();
        }
    } installed{boxes, win32::setMessageBoxPresenter(boxes)};

    ServerPeer peer = openAndConnect();
    ASSERT_TRUE(peer.send(*makeMessage(100, {{"SSN_", 0}})));
    ASSERT_TRUE(pumpUntil([&] { return boxes->pending() == 1; }));
    releaseControl();

    // What else holds the module a moment longer (a write thread ending) lets
    // it go meanwhile; the box holds it for as long as it waits.
    EXPECT_FALSE(holdsWithin(1000ms, [&] { return canUnloadNow() == S_OK; }));
    boxes->answerAll();
    EXPECT_TRUE(holdsWithin(WaitBound, [&] { return canUnloadNow() == S_OK; }));
}

TEST_F(ScoraLifecycleTest, registrationWritesTheClassAndUnregistrationTakesItAway) {
    const std::string classKey = "CLSID\\" + com::guidToString(CLSID_Scora);
    auto text = [](const std::string& key, const char* name = nullptr) -> std::string {
        char value[512];
        DWORD size = sizeof value;
        DWORD type = 0;
        HKEY handle = nullptr;
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
            return "<no key>";
        const LONG error = RegQueryValueExA(handle, name, nullptr, &type,
                                            reinterpret_cast<BYTE*>(value), &size);
        RegCloseKey(handle);
        if (error != ERROR_SUCCESS)
            return "<no value>";
        return std::string(value, size && !value[size - 1] ? size - 1 : size);
    };
    EXPECT_EQ(text("Linkbox.Scora2"), "Scora Class v2");
    EXPECT_EQ(text("Linkbox.Scora2\\CurVer"), "Linkbox.Scora2.1");
    EXPECT_EQ(text("Linkbox.Scora2.1\\CLSID"), com::guidToString(CLSID_Scora));
    EXPECT_EQ(text(classKey), "Scora Class v2");
    EXPECT_EQ(text(classKey + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(text(classKey + "\\MiscStatus\\1"), "132497");
    EXPECT_EQ(text(classKey + "\\TypeLib"), com::guidToString(LIBID_Linkbox2Lib));
    EXPECT_EQ(text(classKey + "\\Version"), "1.0");
    EXPECT_EQ(text(classKey + "\\Control"), "<no value>");

    ASSERT_EQ(runRegsvr({"-u", LINKBOX2A_PATH}), 0);
    EXPECT_EQ(text("Linkbox.Scora2"), "<no key>");
    EXPECT_EQ(text(classKey), "<no key>");
    EXPECT_EQ(text("CLSID"), "<no value>"); // the CLSID key itself stays
    ASSERT_EQ(runRegsvr({LINKBOX2A_PATH}), 0);
    EXPECT_EQ(text("Linkbox.Scora2\\CLSID"), com::guidToString(CLSID_Scora));
}

} // namespace
} // namespace linkctl::test
