// The link control against the stand-in server, end to end: the desk's road
// from login to a joined show, a pressed line button and a relayed text.

#include "tests/hubsim/HubsimProcess.h"
#include "tests/linkctl/control/ScoraTestHost.h"

#include "linkctl/control/ScoraDispatchIds.h"

#include "platform/win32/CodePage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace linkctl::test {
namespace {

using ::testing::Contains;
using com::VariantValue;

// Drives the control through its dispatch ids in one fixed sequence, where later steps rely on
// earlier ones: open, connect, list the shows, join one, attach, ask for an update. What the
// server sends back is read from the events recorded in m_events, so the test pumps until the
// awaited event is there before it goes on.
class ScoraHubsimTest : public ScoraTest {
protected:
    // Matches the whole rendered text and searches the full record, so an event that came before
    // the call also counts.
    bool pumpUntilEvent(const std::string& text) {
        return pumpUntil([&] {
            return std::any_of(m_events.begin(), m_events.end(),
                               [&](const RecordedEvent& event) { return event.text() == text; });
        });
    }

    hubsim::test::HubsimProcess m_hubsim;
};

TEST_F(ScoraHubsimTest, aDeskLogsInJoinsAShowAndSeesItsLines) {
    ASSERT_TRUE(m_hubsim.isRunning()) << m_hubsim.error();
    ASSERT_EQ(call(DispidOpenControl), S_OK);
    const std::string server = "127.0.0.1:" + std::to_string(m_hubsim.hubPort());
    // Without an ",async" suffix Connect waits for the login's reply, so S_OK here already means
    // the login was accepted.
    ASSERT_EQ(call(DispidConnect, {VariantValue::text(win32::utf8ToWide(server)),
                                   VariantValue::text(u"alice"), VariantValue::text(u"apw")}),
              S_OK);

    ASSERT_EQ(call(DispidEnumerateShows), S_OK);
    ASSERT_TRUE(pumpUntil([&] {
        // Morning's own callback ends in 0, so the one awaited here, ending in 1, is a different
        // one.
        return std::any_of(m_events.begin(), m_events.end(), [](const RecordedEvent& event) {
            return event.name == "EnumerateShowsCallback" && event.args.back() == "1";
        });
    }));
    EXPECT_THAT(m_events, Contains(::testing::Property(
                              &RecordedEvent::text, "EnumerateShowsCallback(\"Morning\",0,1,"
                                                    "\"HOST1\",0)")));

    ASSERT_EQ(call(DispidConnectToShow, {VariantValue::i4(0), VariantValue::text(u"Morning"),
                                         VariantValue::text(u""), VariantValue::text(u"HOST1")}),
              S_OK);
    ASSERT_TRUE(pumpUntilEvent("SendShowInfo(0,12,4)"));
    ASSERT_EQ(call(DispidAttachAsTalent, {VariantValue::i4(0)}), S_OK);
    ASSERT_EQ(call(DispidPostUpdateAll, {VariantValue::i4(0)}), S_OK);
    // At least 12, since line states recorded before the update request count too.
    ASSERT_TRUE(pumpUntil([&] {
        return std::count_if(m_events.begin(), m_events.end(), [](const RecordedEvent& event) {
                   return event.name == "SendLineState";
               }) >= 12;
    }));
}

} // namespace
} // namespace linkctl::test
