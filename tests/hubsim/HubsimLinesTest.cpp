// The lines of a show over the wire: who is told what, in which order.

#include "tests/hubsim/HubsimFixture.h"

namespace hubsim::test {
namespace {

using Strings = std::vector<std::string>;

// The third desk is in a show on the other host and must hear nothing. Sports has 24 lines
// numbered from 0, so 23 is the last and 24 is refused.
TEST_F(HubsimTest, aRingReachesEveryDeskOfTheShowAndNoOther) {
    auto first = joinedDesk("HOST2", "Sports");
    auto second = joinedDesk("HOST2", "Sports", "", "bob", "bpw");
    auto elsewhere = joinedDesk("HOST1", "Morning", "", "carol", "cpw");
    run("ring HOST2 Sports 15 5551234");
    // The caller's number comes first and the line's new state after it; drain keeps the order, so
    // the comparison checks that too.
    const Strings ring{"16 L15 '5551234'", "14 L15 C0 Ringing T0"};
    EXPECT_EQ(first->drain(), ring);
    EXPECT_EQ(second->drain(), ring);
    EXPECT_TRUE(elsewhere->drain().empty());
    EXPECT_FALSE(control().command("ring HOST2 Sports 15").ok); // already ringing
    EXPECT_FALSE(control().command("ring HOST2 Sports 24").ok); // no such line
}

// One step of a call, pressed by one of two talent desks; both see the result.
struct WireStep {
    // Index into the test's two desks; 1 minus it gives the desk that did not press.
    int desk; // 0 or 1
    RequestId request;
    Fields fields;
    // What both desks must receive, in this order. An empty list means that the press is ignored.
    Strings told;
};

TEST_F(HubsimTest, aCallBetweenTwoDesksFollowsTheTransitionTable) {
    std::unique_ptr<DeskClient> desks[2] = {joinedDesk("HOST2", "Sports"),
                                            joinedDesk("HOST2", "Sports", "", "bob", "bpw")};
    // Both desks are talent, so a line they take goes OnAir; a producer's press gives Handset
    // instead.
    for (auto& d : desks)
        d->list(RequestId::AttachAsTalent, {{"SSN_", 0}});
    run("ring HOST2 Sports 15 5551234");
    for (auto& d : desks)
        d->drain();

    const std::vector<WireStep> steps{
        {0,
         RequestId::PostLineButton,
         {{"SSN_", 0}, {"LINE", 15}, {"COL_", 0}},
         {"18 L15 C0 '5551234'", "14 L15 C0 OnAir T0"}},
        {0, RequestId::PostHoldButton, {{"SSN_", 0}, {"COL_", 0}}, {"14 L15 C0 Hold T0"}},
        {1,
         RequestId::PostLineButton,
         {{"SSN_", 0}, {"LINE", 15}, {"COL_", 1}},
         {"19 L15 C1 '5551234'", "14 L15 C1 OnAir T0"}},
        {0,
         RequestId::PostLineButton,
         {{"SSN_", 0}, {"LINE", 2}, {"COL_", 1}},
         {"14 L15 C0 Hold T0", "15 L2 C1", "14 L2 C1 OnAir T0"}},
        {1,
         RequestId::PostDropButton,
         {{"SSN_", 0}, {"COL_", 1}},
         {"17 L2 ''", "14 L2 C0 Idle T0"}},
        {1, RequestId::PostDropButton, {{"SSN_", 0}, {"COL_", 1}}, {}},
        {0, RequestId::PostRecordButton, {{"SSN_", 0}}, {"6 on"}},
        {1, RequestId::PostDelayDumpButton, {{"SSN_", 0}, {"DOWN", 1}}, {"11 on"}},
        {1, RequestId::PostDelayDumpButton, {{"SSN_", 0}, {"DOWN", 0}}, {"11 off"}},
        {0, RequestId::PostMuteRinger, {{"SSN_", 0}, {"ON__", -1}}, {"10 on"}},
        {0, RequestId::PostAcousticAdapt, {{"SSN_", 0}, {"ON__", 1}}, {}},
        {0, RequestId::PostNextButton, {{"SSN_", 0}}, {}},
        {0, RequestId::PostLineButton, {{"SSN_", 0}, {"LINE", 24}, {"COL_", 0}}, {}},
        {0, RequestId::PostLineButton, {{"SSN_", 0}, {"LINE", 3}, {"COL_", 2}}, {}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const WireStep& step = steps[i];
        ASSERT_TRUE(desks[step.desk]->send(step.request, step.fields));
        // The presser's own probe comes back after its press has been handled.
        EXPECT_EQ(desks[step.desk]->drain(), step.told) << "step " << i;
        // Drained second on purpose: by now the press has been handled, so the other desk's copy
        // is already on its way.
        EXPECT_EQ(desks[1 - step.desk]->drain(), step.told) << "step " << i;
    }
}

TEST_F(HubsimTest, remoteHangupSendsTheDropBeforeIdle) {
    auto client = joinedDesk("HOST2", "Sports");
    run("ring HOST2 Sports 7 555");
    client->drain();
    run("hangup HOST2 Sports 7");
    EXPECT_EQ(client->drain(), (Strings{"17 L7 '555'", "14 L7 C0 Idle T0"}));
    // The line is idle again, so there is no call left to hang up.
    EXPECT_FALSE(control().command("hangup HOST2 Sports 7").ok);
}

TEST_F(HubsimTest, producerScreensOnColumnOneOfAFourHybridShow) {
    auto producer = joinedDesk("HOST1", "Morning");
    // The attachment makes this desk a producer. Without it the press on column 1 would not be a
    // screening one.
    ASSERT_EQ(producer->list(RequestId::AttachToDirector,
                             {{"SSN_", 0}, {"DNAM", std::string("Studio-A")}}),
              Strings{"22 7 'Attached to director'"});
    auto talent = joinedDesk("HOST1", "Morning", "", "bob", "bpw");
    run("ring HOST1 Morning 3 555");
    producer->drain();
    talent->drain();

    producer->send(RequestId::PostLineButton, {{"SSN_", 0}, {"LINE", 3}, {"COL_", 1}});
    // The producer gets the same messages as the talent plus a closing "12 on" of its own, which
    // is taken back with "12 off" when it puts the call on hold.
    EXPECT_EQ(producer->drain(),
              (Strings{"18 L3 C1 '555'", "14 L3 C1 Handset T0", "14 L3 C2 Elsewhere T0", "12 on"}));
    EXPECT_EQ(talent->drain(),
              (Strings{"18 L3 C1 '555'", "14 L3 C1 Handset T0", "14 L3 C2 Elsewhere T0"}));

    producer->send(RequestId::PostHoldButton, {{"SSN_", 0}, {"COL_", 1}});
    EXPECT_EQ(producer->drain(),
              (Strings{"14 L3 C0 ReadyHold T0", "14 L3 C2 ReadyHold T0", "12 off"}));
    EXPECT_EQ(talent->drain(), (Strings{"14 L3 C0 ReadyHold T0", "14 L3 C2 ReadyHold T0"}));
    // The first Next marks the screened call, from ReadyHold to ReadyNext; the second puts it on
    // air in column 0.
    talent->send(RequestId::PostNextButton, {{"SSN_", 0}});
    EXPECT_EQ(talent->drain(), (Strings{"14 L3 C0 ReadyNext T0", "14 L3 C2 ReadyNext T0"}));
    talent->send(RequestId::PostNextButton, {{"SSN_", 0}});
    EXPECT_EQ(talent->drain(),
              (Strings{"19 L3 C0 '555'", "14 L3 C0 OnAir T0", "14 L3 C2 Elsewhere T0"}));
}

TEST_F(HubsimTest, busyAllMarksIdleLinesAndRefusesRings) {
    auto client = joinedDesk("HOST1", "Morning");
    client->send(RequestId::PostBusyAllButton, {{"SSN_", 0}});
    const Strings on = client->drain();
    // One notice for the switch itself and two states for each of the show's 12 lines, 25 messages
    // in all.
    ASSERT_EQ(on.size(), 1u + 12u * 2u);
    EXPECT_EQ(on[0], "7 on");
    EXPECT_EQ(on[1], "14 L0 C0 BusyAll T0");
    EXPECT_FALSE(control().command("ring HOST1 Morning 3").ok);
    // The same button switches back: the lines return to Idle and the ring refused a moment ago is
    // accepted.
    client->send(RequestId::PostBusyAllButton, {{"SSN_", 0}});
    const Strings off = client->drain();
    ASSERT_EQ(off.size(), 1u + 12u * 2u);
    EXPECT_EQ(off[0], "7 off");
    EXPECT_EQ(off[1], "14 L0 C0 Idle T0");
    EXPECT_TRUE(control().command("ring HOST1 Morning 3").ok);
}

TEST_F(HubsimTest, dialKeysAndDeskSwitchesGoToThePresserAlone) {
    auto presser = joinedDesk("HOST2", "Sports");
    auto other = joinedDesk("HOST2", "Sports", "", "bob", "bpw");
    // Pressing an idle line starts an outgoing call, which the dialled keys then belong to.
    presser->send(RequestId::PostLineButton, {{"SSN_", 0}, {"LINE", 2}, {"COL_", 0}});
    presser->drain();
    other->drain();

    // The keys are sent as character codes, 53 for 5 and 35 for #. Mute is pressed twice to show
    // that it toggles.
    const std::vector<std::pair<RequestId, Fields>> presses{
        {RequestId::PostDialKey, {{"SSN_", 0}, {"KEY_", 53}}},
        {RequestId::PostDialKey, {{"SSN_", 0}, {"KEY_", 35}}},
        {RequestId::PostMuteButton, {{"SSN_", 0}}},
        {RequestId::PostMuteButton, {{"SSN_", 0}}},
        {RequestId::PostSpeakerButton, {{"SSN_", 0}}},
        {RequestId::PostTransferButton, {{"SSN_", 0}}},
    };
    for (const auto& [request, fields] : presses)
        presser->send(request, fields);
    EXPECT_EQ(presser->drain(), (Strings{"20 53", "20 35", "9 on", "9 off", "13 on", "8 on"}));
    EXPECT_TRUE(other->drain().empty());

    // The digits name the outgoing call.
    other->send(RequestId::PostDropButton, {{"SSN_", 0}, {"COL_", 0}});
    // The echoes went to the presser alone, but the number they built belongs to the line, so the
    // other desk sees it when it drops the call.
    EXPECT_EQ(other->drain(), (Strings{"17 L2 '5#'", "14 L2 C0 Idle T0"}));
}

// A desk that sends keys without end, or keys that are no digits, must not
// grow the caller id that every desk of the show is sent: past 8 KB their
// link controls stop reading.
TEST_F(HubsimTest, onlyPadKeysNameAnOutgoingCallAndAtMostThirtyOfThem) {
    auto presser = joinedDesk("HOST2", "Sports");
    auto other = joinedDesk("HOST2", "Sports", "", "bob", "bpw");
    presser->send(RequestId::PostLineButton, {{"SSN_", 0}, {"LINE", 2}, {"COL_", 0}});
    presser->drain();
    other->drain();

    // None of these is a key of the pad. The value 256 + '7' is 311, which would turn into a valid
    // 7 if it were cut down to one byte before the check.
    const int keys[] = {'A', 0, '\n', -1, 256 + '7', '"'};
    for (int key : keys)
        presser->send(RequestId::PostDialKey, {{"SSN_", 0}, {"KEY_", key}});
    constexpr int Keys = 9000;
    // Even turns send 9 and odd ones #, so the first thirty keys are fifteen times "9#", the text
    // built below.
    for (int i = 0; i < Keys; ++i)
        presser->send(RequestId::PostDialKey, {{"SSN_", 0}, {"KEY_", i % 2 ? '#' : '9'}});
    // The limits apply to the caller id and not to the echo: 6 odd keys and 9000 good ones make
    // 9006 messages.
    EXPECT_EQ(presser->drain().size(), 6u + Keys) << "every key is echoed";

    other->send(RequestId::PostDropButton, {{"SSN_", 0}, {"COL_", 0}});
    std::string dialled;
    for (int i = 0; i < 15; ++i)
        dialled += "9#";
    EXPECT_EQ(other->drain(), (Strings{"17 L2 '" + dialled + "'", "14 L2 C0 Idle T0"}));
    EXPECT_TRUE(other->isConnected());
}

TEST_F(HubsimTest, pressesFromOutsideAShowDoNothing) {
    auto outsider = desk();
    ASSERT_EQ(outsider->login("carol", "cpw"), 1);
    auto member = joinedDesk("HOST2", "Sports");
    for (RequestId request :
         {RequestId::PostLineButton, RequestId::PostRecordButton, RequestId::PostBusyAllButton,
          RequestId::PostUpdateAll, RequestId::PostMuteButton, RequestId::PostDialKey})
        outsider->send(request, {{"SSN_", 0}, {"LINE", 1}, {"COL_", 0}, {"KEY_", 49}});
    EXPECT_TRUE(outsider->drain().empty());
    // The outsider was drained first, so its presses have been handled by the time the member is
    // checked.
    EXPECT_TRUE(member->drain().empty());
}

TEST_F(HubsimTest, injectedStatesReachTheMembersAsGiven) {
    auto client = joinedDesk("HOST2", "Sports");
    run("state HOST2 Sports 3 1 0x908 12");
    run("state HOST2 Sports 4 0 SharedUnavailable");
    run("state HOST2 Sports 24 0 256");
    EXPECT_EQ(client->drain(), (Strings{"14 L3 C1 OnAirLocked T12", "14 L4 C0 SharedUnavailable T0",
                                        "14 L24 C0 Idle T0"}));
}

TEST_F(HubsimTest, aStationPressesButtonsOfItsShow) {
    auto client = joinedDesk("HOST2", "Sports");
    run("ring HOST2 Sports 3 555");
    client->drain();
    // No desk is attached to Sports-1; the press is made in the station's name. Sports-1 is a
    // producer, so the line goes to Handset.
    EXPECT_TRUE(control().command("press HOST2 Sports Sports-1 line 3 1").ok);
    EXPECT_EQ(client->drain(), (Strings{"18 L3 C1 '555'", "14 L3 C1 Handset T0"}));
    // Three presses follow without a drain between them, so the single comparison below also
    // checks their order. With two hybrids the states come for column 0 alone.
    EXPECT_TRUE(control().command("press HOST2 Sports Sports-1 hold 1").ok);
    EXPECT_TRUE(control().command("press HOST2 Sports Sports-1 next").ok);
    EXPECT_TRUE(control().command("press HOST2 Sports Sports-1 record").ok);
    EXPECT_EQ(client->drain(), (Strings{"14 L3 C0 ReadyHold T0", "14 L3 C0 ReadyNext T0", "6 on"}));
    EXPECT_FALSE(control().command("press HOST2 Sports Nobody next").ok);
    EXPECT_FALSE(control().command("press HOST2 Sports Sports-1 wiggle").ok);
}

} // namespace
} // namespace hubsim::test
