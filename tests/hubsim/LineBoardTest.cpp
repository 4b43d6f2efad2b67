/*
 * Drives a LineBoard directly and checks, in order, the events that each ring, hangup or button
 * press yields. BoardScript turns short text steps into board calls and returns the events as
 * describe() lines. A table of cases feeds it: the setup steps run first and their events are
 * thrown away, then one action must give exactly the listed lines. The tests after the table cover
 * what one action cannot show, such as dialling over many keys, elapsed time and the other
 * NextPolicy. A script keeps its board, clock and desks between steps, so the order of the steps
 * matters.
 */
#include "hubsim/world/LineBoard.h"

#include "hubsim/base/Words.h"

#include <gtest/gtest.h>

#include <charconv>

namespace hubsim {
namespace {

// Runs one step of a small script against a board: "ring 3 555", "hangup 3",
// "P line 3 1" (a producer desk, session 1), "T hold 0" (a talent desk,
// session 2), "S line 3 1" (a producer desk with its speaker on, session 3),
// "next", "busyall", "record", "dump 1", "T dial 53", "state 3 0 0x908 5",
// "advance 75". Returns what the desks are told, one describe() line each.
class BoardScript {
public:
    // The policy is fixed here, so a scripted "next" drops the call on air; the test of
    // HoldCurrent builds its own board for that reason.
    BoardScript(int lines, int hybrids)
        : m_board(lines, hybrids, m_clock, NextPolicy::DropCurrent) {
        m_board.reset();
        // This is the one setting that tells S from P: the same press on column 1 gives Speaker
        // for S, but Handset and a message 12 for P.
        m_speaker.speaker = true;
    }

    // Each step starts with an empty event list, so the result holds only what this step caused.
    // Steps that tell the desks nothing, such as "advance", return an empty list.
    std::vector<std::string> run(const std::string& step) {
        // Held by value, because what splitWords() returns is a temporary that is gone after this
        // statement.
        const auto words = *splitWords(step);
        LineBoard::Events events;
        // Reads word i as a number, in hex after "0x" and otherwise in decimal, so "0x300" and
        // "768" are the same code. The prefix is skipped because from_chars does not accept it. A
        // word that is no number leaves 0, while a missing word makes at() throw.
        const auto n = [&](std::size_t i) {
            int value = 0;
            const std::string& text = words.at(i);
            const bool hex = text.rfind("0x", 0) == 0;
            std::from_chars(text.data() + (hex ? 2 : 0), text.data() + text.size(), value,
                            hex ? 16 : 10);
            return value;
        };
        const std::string& verb = words.at(0);
        // A first word that matches none of these verbs is taken as an actor, with the button as
        // its second word. Optional words have defaults: "ring 3" rings with an empty caller id,
        // and "state 3 0 768" has a time of 0.
        if (verb == "ring")
            m_lastResult = m_board.ring(n(1), words.size() > 2 ? words[2] : "", events);
        else if (verb == "hangup")
            m_lastResult = m_board.hangup(n(1), events);
        else if (verb == "next")
            m_board.pressNext(events);
        else if (verb == "busyall")
            m_board.pressBusyAll(events);
        else if (verb == "record")
            m_board.pressRecord(events);
        else if (verb == "dump")
            m_board.setDelayDump(n(1) != 0, events);
        else if (verb == "state")
            m_board.injectState(n(1), n(2), n(3), words.size() > 4 ? n(4) : 0, events);
        else if (verb == "advance")
            m_clock.advance(std::chrono::seconds(n(1)));
        else
            press(actor(verb), words.at(1), words, n, events);
        std::vector<std::string> told;
        for (const auto& event : events)
            told.push_back(describe(event));
        return told;
    }

    // Lets a test press buttons with its own Actor or look at a line; it is the same board the
    // steps act on.
    LineBoard& board() { return m_board; }
    // Only "ring" and "hangup" set this, so after any other step it still holds the answer of the
    // last of those two.
    bool lastResult() const { return m_lastResult; }

private:
    // The controls are handed out by pointer to this script's members, so what a press changes in
    // them is still there at the actor's next step. The session number is what appears behind ">s"
    // in an event meant for one desk.
    Actor actor(const std::string& who) {
        if (who == "P")
            return Actor{1, StationMode::Producer, &m_producer};
        if (who == "T")
            return Actor{2, StationMode::Talent, &m_talent};
        if (who == "S")
            return Actor{3, StationMode::Producer, &m_speaker};
        // ADD_FAILURE marks the test as failed but does not stop it, so an Actor still has to be
        // returned.
        ADD_FAILURE() << "unknown actor " << who;
        return Actor{};
    }

    template <typename Number>
    void press(const Actor& actor, const std::string& button, const std::vector<std::string>&,
               const Number& n, LineBoard::Events& events) {
        if (button == "line")
            m_board.pressLine(actor, n(2), n(3), events);
        else if (button == "hold")
            m_board.pressHold(actor, n(2), events);
        else if (button == "drop")
            m_board.pressDrop(actor, n(2), events);
        else if (button == "dial")
            m_board.dialKey(actor, n(2), events);
        else
            ADD_FAILURE() << "unknown button " << button;
    }

    // Must stay above the board, which takes it in its constructor: members are built in the order
    // of declaration and destroyed in reverse.
    ManualClock m_clock;
    LineBoard m_board;
    DeskControls m_producer;
    DeskControls m_talent;
    DeskControls m_speaker;
    bool m_lastResult = false;
};

struct TransitionCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    int lines;
    int hybrids;
    // Nothing checks how these steps went. A ring that was refused, for example, would show only
    // through the result of the action.
    std::vector<std::string> setup;
    std::string action;
    std::vector<std::string> told;
};

// Keeps test names and failure reports readable.
void PrintTo(const TransitionCase& c, std::ostream* os) {
    *os << c.name;
}

class LineTransitionTest : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(LineTransitionTest, tellsTheDesksInOrder) {
    const TransitionCase& c = GetParam();
    BoardScript script(c.lines, c.hybrids);
    for (const auto& step : c.setup)
        script.run(step);
    EXPECT_EQ(script.run(c.action), c.told);
}

// The second and third values are lines and hybrids, and the hybrids decide how often a state is
// told. With two there is one message 14 for a line; with four there is one for columns 0 and 1
// and one for columns 2 and 3. A line answered on column 2 is therefore OnAir at C2 and Elsewhere
// at C0. States without a column, such as Hold and Idle, are reported at the first column of a
// pair, which is why a call held on column 1 is told as C0.
const std::vector<TransitionCase> kTransitions{
    {"ringGoesToBothPairsAfterTheRingNotice",
     12,
     4,
     {},
     "ring 3 555",
     {"16 L3 '555'", "14 L3 C0 Ringing T0", "14 L3 C2 Ringing T0"}},
    {"ringOnATwentyFourLineShowUsesPairAOnly",
     24,
     2,
     {},
     "ring 15 555",
     {"16 L15 '555'", "14 L15 C0 Ringing T0"}},
    {"talentAnswersOnAir",
     12,
     2,
     {"ring 3 555"},
     "T line 3 0",
     {"18 L3 C0 '555'", "14 L3 C0 OnAir T0"}},
    {"producerAnswersOnTheScreeningColumnToTheHandset",
     12,
     2,
     {"ring 3 555"},
     "P line 3 1",
     {"18 L3 C1 '555'", "14 L3 C1 Handset T0", "12 on >s1"}},
    {"producerWithSpeakerAnswersToTheSpeaker",
     12,
     2,
     {"ring 3 555"},
     "S line 3 1",
     {"18 L3 C1 '555'", "14 L3 C1 Speaker T0"}},
    {"producerOnColumnZeroPutsTheCallOnAir",
     12,
     2,
     {"ring 3 555"},
     "P line 3 0",
     {"18 L3 C0 '555'", "14 L3 C0 OnAir T0"}},
    {"answerOnPairBShowsElsewhereOnPairA",
     12,
     4,
     {"ring 1 555"},
     "T line 1 2",
     {"18 L1 C2 '555'", "14 L1 C0 Elsewhere T0", "14 L1 C2 OnAir T0"}},
    {"seizingAnIdleLineTakesItOut", 12, 2, {}, "T line 2 0", {"15 L2 C0", "14 L2 C0 OnAir T0"}},
    {"producerSeizesToTheHandset",
     12,
     2,
     {},
     "P line 2 1",
     {"15 L2 C1", "14 L2 C1 Handset T0", "12 on >s1"}},
    {"seizingPutsTheCallOnThatColumnOnHold",
     12,
     2,
     {"ring 3 555", "T line 3 0"},
     "T line 2 0",
     {"14 L3 C0 Hold T0", "15 L2 C0", "14 L2 C0 OnAir T0"}},
    {"answeringPutsTheCallOnThatColumnOnHold",
     12,
     2,
     {"ring 3 555", "T line 3 0", "ring 4 777"},
     "T line 4 0",
     {"14 L3 C0 Hold T0", "18 L4 C0 '777'", "14 L4 C0 OnAir T0"}},
    {"talentHoldIsPlainHold",
     12,
     2,
     {"ring 3 555", "T line 3 0"},
     "T hold 0",
     {"14 L3 C0 Hold T0"}},
    {"producerHoldOnTheScreeningColumnIsReadyHold",
     12,
     2,
     {"ring 3 555", "P line 3 1"},
     "P hold 1",
     {"14 L3 C0 ReadyHold T0", "12 off >s1"}},
    {"producerHoldOnAirColumnIsPlainHold",
     12,
     2,
     {"ring 3 555", "P line 3 0"},
     "P hold 0",
     {"14 L3 C0 Hold T0"}},
    {"heldCallIsPickedUp",
     12,
     2,
     {"ring 3 555", "T line 3 0", "T hold 0"},
     "T line 3 1",
     {"19 L3 C1 '555'", "14 L3 C1 OnAir T0"}},
    {"connectedCallMovesToAnotherColumn",
     12,
     2,
     {"ring 3 555", "T line 3 0"},
     "T line 3 1",
     {"19 L3 C1 '555'", "14 L3 C1 OnAir T0"}},
    {"handsetCallMovedOnAirFreesTheHandset",
     12,
     2,
     {"ring 3 555", "P line 3 1"},
     "P line 3 0",
     {"19 L3 C0 '555'", "14 L3 C0 OnAir T0", "12 off >s1"}},
    {"pressingTheCallsOwnColumnReportsItsTime",
     12,
     2,
     {"ring 3 555", "T line 3 0", "advance 75"},
     "T line 3 0",
     {"14 L3 C0 OnAir T75"}},
    {"dropSendsTheDropBeforeIdle",
     12,
     2,
     {"ring 3 555", "T line 3 0"},
     "T drop 0",
     {"17 L3 '555'", "14 L3 C0 Idle T0"}},
    {"dropOnFourHybridsIdlesBothPairs",
     12,
     4,
     {"ring 1 555", "T line 1 2"},
     "T drop 2",
     {"17 L1 '555'", "14 L1 C0 Idle T0", "14 L1 C2 Idle T0"}},
    {"dropUnderBusyAllLeavesTheLineBusy",
     12,
     2,
     {"ring 3 555", "T line 3 0", "busyall"},
     "T drop 0",
     {"17 L3 '555'", "14 L3 C0 Idle T0", "14 L3 C0 BusyAll T0"}},
    {"dropOfAHandsetCallFreesTheHandset",
     12,
     2,
     {"ring 3 555", "P line 3 1"},
     "P drop 1",
     {"17 L3 '555'", "14 L3 C0 Idle T0", "12 off >s1"}},
    {"dropOnAnEmptyColumnDoesNothing", 12, 2, {"ring 3 555"}, "T drop 1", {}},
    {"holdOnAnEmptyColumnDoesNothing", 12, 2, {"ring 3 555"}, "T hold 0", {}},
    {"columnOutsideTheShowIsIgnored", 24, 2, {"ring 3 555"}, "T line 3 2", {}},
    {"lineOutsideTheShowIsIgnored", 12, 2, {}, "T line 12 0", {}},
    {"lockedLineIgnoresItsButton", 12, 2, {"state 3 0 0x908"}, "T line 3 0", {}},
    {"busyLineIgnoresItsButton", 12, 2, {"busyall"}, "T line 3 0", {}},
    {"remoteHangupOfAHeldCall",
     12,
     2,
     {"ring 3 555", "T line 3 0", "T hold 0"},
     "hangup 3",
     {"17 L3 '555'", "14 L3 C0 Idle T0"}},
    {"remoteHangupWhileRinging",
     12,
     4,
     {"ring 3 555"},
     "hangup 3",
     {"17 L3 '555'", "14 L3 C0 Idle T0", "14 L3 C2 Idle T0"}},
    {"hangupOfAnIdleLineIsRefused", 12, 2, {}, "hangup 3", {}},
    {"ringOnABusyLineIsRefused", 12, 2, {"ring 3 555"}, "ring 3 777", {}},
    {"ringUnderBusyAllIsRefused", 12, 2, {"busyall"}, "ring 3 555", {}},
    {"nextMarksTheCallerReadyLongest",
     12,
     2,
     {"ring 3 555", "ring 4 777", "P line 4 1", "P hold 1", "P line 3 1", "P hold 1"},
     "next",
     {"14 L4 C0 ReadyNext T0"}},
    {"nextPutsTheMarkedCallerOnAirAndDropsTheCurrentOne",
     12,
     2,
     {"ring 2 111", "T line 2 0", "ring 3 555", "ring 4 777", "P line 3 1", "P hold 1",
      "P line 4 1", "P hold 1", "next"},
     "next",
     {"17 L2 '111'", "14 L2 C0 Idle T0", "19 L3 C0 '555'", "14 L3 C0 OnAir T0",
      "14 L4 C0 ReadyNext T0"}},
    {"nextWithNoOneReadyDoesNothing", 12, 2, {"ring 3 555", "T line 3 0", "T hold 0"}, "next", {}},
    {"recordSwitchesOn", 12, 2, {}, "record", {"6 on"}},
    {"recordSwitchesOffAgain", 12, 2, {"record"}, "record", {"6 off"}},
    {"delayDumpFollowsTheButton", 12, 2, {}, "dump 1", {"11 on"}},
    {"delayDumpReleased", 12, 2, {"dump 1"}, "dump 0", {"11 off"}},
    {"dialKeyIsEchoedToThePresserOnly", 12, 2, {"T line 2 0"}, "T dial 53", {"20 53 >s2"}},
    {"injectedStateIsSentAsGiven", 12, 2, {}, "state 3 1 0x908 5", {"14 L3 C1 OnAirLocked T5"}},
    {"injectedUnknownCodeIsSentAsGiven", 12, 2, {}, "state 3 0 768", {"14 L3 C0 768 T0"}},
    {"injectedLineOutsideTheShowIsSentAsGiven",
     12,
     2,
     {},
     "state 24 0 0x100",
     {"14 L24 C0 Idle T0"}},
};

INSTANTIATE_TEST_SUITE_P(Transitions, LineTransitionTest, ::testing::ValuesIn(kTransitions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineBoardTest, busyAllTurnsEveryIdleLineBusyAndBackLeavingCallsAlone) {
    BoardScript script(12, 2);
    script.run("ring 3 555");
    std::vector<std::string> on{"7 on"};
    std::vector<std::string> off{"7 off"};
    for (int line = 0; line < 12; ++line) {
        if (line == 3)
            continue;
        on.push_back("14 L" + std::to_string(line) + " C0 BusyAll T0");
        off.push_back("14 L" + std::to_string(line) + " C0 Idle T0");
    }
    EXPECT_EQ(script.run("busyall"), on);
    EXPECT_EQ(script.run("busyall"), off);
    // Checked after both presses: neither going busy nor coming back may touch the ringing call.
    EXPECT_EQ(script.board().line(3).state, LineState::Ringing);
}

TEST(LineBoardTest, ringAndHangupSayWhetherTheyCould) {
    BoardScript script(12, 2);
    script.run("ring 3 555");
    EXPECT_TRUE(script.lastResult());
    script.run("ring 3 555");
    EXPECT_FALSE(script.lastResult());
    script.run("hangup 3");
    EXPECT_TRUE(script.lastResult());
    script.run("hangup 3");
    EXPECT_FALSE(script.lastResult());
}

TEST(LineBoardTest, dialledDigitsBecomeTheCallerIdOfAnOutgoingCall) {
    BoardScript script(12, 2);
    DeskControls desk;
    const Actor actor{2, StationMode::Talent, &desk};
    LineBoard::Events events;
    // The desk's selected line is set by hand to the line it is about to seize, the one the
    // dialled keys are expected on.
    desk.selectedLine = 2;
    script.board().pressLine(actor, 2, 0, events);
    for (int key : {'5', '5', '5', '*', '#'})
        script.board().dialKey(actor, key, events);
    EXPECT_EQ(script.board().line(2).callerId, "555*#");
    script.board().pressDrop(actor, 0, events);
    // The list has grown since the first press, so the drop is found from its end: message 17 with
    // the caller id, then one message 14 for Idle. With four hybrids there would be two of those
    // and the offset would differ.
    EXPECT_EQ(describe(events.at(events.size() - 2)), "17 L2 '555*#'");
}

TEST(LineBoardTest, onlyPadKeysAreDialledAndAtMostThirtyOfThem) {
    BoardScript script(12, 2);
    DeskControls desk;
    const Actor actor{2, StationMode::Talent, &desk};
    LineBoard::Events events;
    desk.selectedLine = 2;
    script.board().pressLine(actor, 2, 0, events);
    // Forgets the events of seizing the line, so that the count below covers the key echoes alone.
    events.clear();
    // Of these ten only '1' and '2' are pad keys. 256 + '2' would turn into a second '2' if the
    // key were narrowed to a char before the check, giving "122" instead of "12".
    const int keys[] = {'1', 'A', 0, '\n', '"', -1, 256 + '2', '2', ' ', '+'};
    for (int key : keys)
        script.board().dialKey(actor, key, events);
    EXPECT_EQ(script.board().line(2).callerId, "12");
    EXPECT_EQ(events.size(), 10u) << "every key is still echoed";
    // With "12" already dialled, 28 of these 40 keys fit: 0 to 9 twice and then 0 to 7, which
    // makes 30. The later keys are left out and the earlier ones stay.
    for (int i = 0; i < 40; ++i)
        script.board().dialKey(actor, '0' + i % 10, events);
    EXPECT_EQ(script.board().line(2).callerId, "120123456789012345678901234567");
    EXPECT_EQ(script.board().line(2).callerId.size(), kMaxDialledDigits);
}

TEST(LineBoardTest, fullUpdateGivesEveryLineWithItsTimeAndThenTheSwitches) {
    BoardScript script(12, 4);
    script.run("ring 1 555");
    script.run("T line 1 2");
    script.run("advance 75");
    script.run("record");
    LineBoard::Events events;
    script.board().reportAll(events);
    std::vector<std::string> told;
    for (const auto& event : events)
        told.push_back(describe(event));
    // Twelve lines told once for each of the two pairs, plus three switches, make 27. Asserted
    // first because the indexes below rely on it.
    ASSERT_EQ(told.size(), 12u * 2 + 3);
    EXPECT_EQ(told[0], "14 L0 C0 Idle T0");
    EXPECT_EQ(told[1], "14 L0 C2 Idle T0");
    EXPECT_EQ(told[2], "14 L1 C0 Elsewhere T75");
    EXPECT_EQ(told[3], "14 L1 C2 OnAir T75");
    EXPECT_EQ(std::vector<std::string>(told.end() - 3, told.end()),
              (std::vector<std::string>{"6 on", "7 off", "11 off"}));
}

TEST(LineBoardTest, readyTimeCarriesOverWhenTheCallerIsMarkedNext) {
    BoardScript script(12, 2);
    script.run("ring 3 555");
    script.run("P line 3 1");
    script.run("P hold 1");
    script.run("advance 30");
    script.run("next");
    // The caller went to ReadyHold 30 seconds before "next" made it ReadyNext. If that change of
    // state restarted the time, this would be 0.
    EXPECT_EQ(script.board().elapsedSeconds(3), 30);
}

TEST(LineBoardTest, nextCanHoldTheCurrentCallInsteadOfDroppingIt) {
    ManualClock clock;
    LineBoard board(12, 2, clock, NextPolicy::HoldCurrent);
    board.reset();
    DeskControls desk;
    const Actor producer{1, StationMode::Producer, &desk};
    const Actor talent{2, StationMode::Talent, &desk};
    LineBoard::Events ignored;
    board.ring(2, "111", ignored);
    board.pressLine(talent, 2, 0, ignored);
    board.ring(3, "555", ignored);
    board.pressLine(producer, 3, 1, ignored);
    board.pressHold(producer, 1, ignored);
    board.pressNext(ignored);
    LineBoard::Events events;
    board.pressNext(events);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(describe(events[0]), "14 L2 C0 Hold T0");
    EXPECT_EQ(board.line(3).state, LineState::OnAir);
}

TEST(LineTransitionsTest, everyTriggerHasAnOutcomeForEverySituation) {
    // Buttons that do not apply are ignored; callers that cannot are refused.
    EXPECT_EQ(outcomeOf(Trigger::LineButton, Situation::NoCall), Outcome::Ignore);
    EXPECT_EQ(outcomeOf(Trigger::HoldButton, Situation::Held), Outcome::Ignore);
    EXPECT_EQ(outcomeOf(Trigger::Ring, Situation::Ringing), Outcome::Refuse);
    EXPECT_EQ(outcomeOf(Trigger::Hangup, Situation::NoCall), Outcome::Refuse);
    // Equal numbers give ConnectedHere, and 1 against 3 gives ConnectedElsewhere. The two cases
    // with -1 have no column to compare, and there the state makes the difference: ReadyNext
    // counts as held, SharedUnavailable as Other.
    EXPECT_EQ(situationOf(LineState::OnAir, 1, 1), Situation::ConnectedHere);
    EXPECT_EQ(situationOf(LineState::Handset, 1, 3), Situation::ConnectedElsewhere);
    EXPECT_EQ(situationOf(LineState::ReadyNext, -1, 0), Situation::Held);
    EXPECT_EQ(situationOf(LineState::SharedUnavailable, -1, 0), Situation::Other);
}

} // namespace
} // namespace hubsim
