/*
 * Runs the lines of one show as a state machine: line, hold and drop presses, rings and hangups
 * ask outcomeOf what the trigger means in the line's present situation, and the matching branch
 * carries it out. State changes go through change, which joins the model update in enter to the
 * report and the handset notices; only injectState and reset go around it. Calls a producer holds
 * on a screening column wait in m_readyQueue, from which pressNext feeds column 0. The notice of a
 * seize, answer, selection, ring or drop precedes the report of the line it names.
 */
#include "hubsim/world/LineBoard.h"

#include <algorithm>

namespace hubsim {
namespace {

// Columns 1 and 3 are a producer's screening hybrids: a call taken there goes to
// the handset, and holding it there marks it ready for air.
bool isScreeningColumn(int column) {
    return column == 1 || column == 3;
}

// The keys of a telephone's pad; anything else a desk sends names no digit.
bool isPadKey(int key) {
    return (key >= '0' && key <= '9') || key == '*' || key == '#';
}

} // namespace

// Lines start Idle with a zero start time, which never shows because elapsedSeconds gives 0 for an
// idle line.
LineBoard::LineBoard(int lineCount, int hybridCount, const Clock& clock, NextPolicy nextPolicy)
    : m_clock(clock)
    , m_nextPolicy(nextPolicy)
    , m_hybridCount(hybridCount)
    , m_lines(static_cast<std::size_t>(lineCount)) {}

// The column is freed first, so its former call is on hold before another takes the hybrid. A move
// needs no step for the old column: change overwrites the line's hybrid, so a call going from
// column 0 to column 1 leaves 0 empty.
void LineBoard::pressLine(const Actor& actor, int line, int column, Events& out) {
    if (!isValidLine(line) || !isValidColumn(column))
        return;
    const Line& current = m_lines[static_cast<std::size_t>(line)];
    switch (outcomeOf(Trigger::LineButton, situationOf(current.state, current.hybrid, column))) {
    case Outcome::Seize:
        seize(actor, line, column, out);
        return;
    case Outcome::Answer:
        bumpColumn(column, line, out);
        out.push_back(ShowEvent::toMembers(AnswerLine{current.callerId, line, column}));
        takeOn(actor, line, column, out);
        return;
    case Outcome::PickUp:
    case Outcome::Move:
        bumpColumn(column, line, out);
        out.push_back(ShowEvent::toMembers(SelectLine{current.callerId, line, column}));
        takeOn(actor, line, column, out);
        return;
    // The state stays as it is, so the report carries the running time instead of the 0 that
    // change sends.
    case Outcome::Rereport:
        report(line, elapsedSeconds(line), out);
        return;
    case Outcome::Hold:
    case Outcome::Drop:
    case Outcome::Ring:
    case Outcome::Hangup:
    case Outcome::Ignore:
    case Outcome::Refuse:
        return;
    }
}

void LineBoard::pressHold(const Actor& actor, int column, Events& out) {
    const int line = lineAnsweringColumnButton(Trigger::HoldButton, Outcome::Hold, column);
    if (line >= 0)
        change(line, holdState(actor, column), -1, kNoSession, out);
}

void LineBoard::pressDrop(const Actor&, int column, Events& out) {
    const int line = lineAnsweringColumnButton(Trigger::DropButton, Outcome::Drop, column);
    if (line >= 0)
        endCall(line, out);
}

// Gives -1 for an invalid column, an empty one and a button with another outcome alike, so hold
// and drop need a single test.
int LineBoard::lineAnsweringColumnButton(Trigger button, Outcome wanted, int column) const {
    if (!isValidColumn(column))
        return -1;
    const int line = lineOnColumn(column);
    if (line < 0)
        return -1;
    const Line& current = m_lines[static_cast<std::size_t>(line)];
    const Outcome outcome = outcomeOf(button, situationOf(current.state, current.hybrid, column));
    return outcome == wanted ? line : -1;
}

void LineBoard::pressNext(Events& out) {
    const int next = readyNextLine();
    if (next < 0) {
        // No caller marked yet: mark the one waiting longest.
        if (!m_readyQueue.empty())
            change(m_readyQueue.front(), LineState::ReadyNext, -1, kNoSession, out);
        return;
    }
    const int current = lineOnColumn(0);
    if (current >= 0 && current != next) {
        if (m_nextPolicy == NextPolicy::DropCurrent)
            endCall(current, out);
        else
            change(current, LineState::Hold, -1, kNoSession, out);
    }
    const Line& nextLine = m_lines[static_cast<std::size_t>(next)];
    out.push_back(ShowEvent::toMembers(SelectLine{nextLine.callerId, next, 0}));
    change(next, LineState::OnAir, 0, kNoSession, out);
    if (!m_readyQueue.empty())
        change(m_readyQueue.front(), LineState::ReadyNext, -1, kNoSession, out);
}

void LineBoard::pressBusyAll(Events& out) {
    m_busyAll = !m_busyAll;
    out.push_back(ShowEvent::toMembers(FlagNotice{FlagKind::BusyAll, m_busyAll}));
    const LineState from = m_busyAll ? LineState::Idle : LineState::BusyAll;
    const LineState to = m_busyAll ? LineState::BusyAll : LineState::Idle;
    // Only lines without a call switch between Idle and BusyAll. Calls in progress go on, and
    // endCall moves their lines to BusyAll when they finish.
    for (int line = 0; line < lineCount(); ++line) {
        if (m_lines[static_cast<std::size_t>(line)].state == from)
            change(line, to, -1, kNoSession, out);
    }
}

void LineBoard::pressRecord(Events& out) {
    m_record = !m_record;
    out.push_back(ShowEvent::toMembers(FlagNotice{FlagKind::Record, m_record}));
}

void LineBoard::setDelayDump(bool down, Events& out) {
    m_delayDump = down;
    out.push_back(ShowEvent::toMembers(FlagNotice{FlagKind::DelayDump, down}));
}

void LineBoard::setRingMute(bool on, Events& out) {
    m_ringMute = on;
    out.push_back(ShowEvent::toMembers(FlagNotice{FlagKind::RingMute, on}));
}

// The buffer belongs to the desk and the caller id to the line. Each key copies the whole buffer
// to the selected line, so dialling 5, 5, 1 on a seized line makes its caller id "5", "55" and
// then "551".
void LineBoard::dialKey(const Actor& actor, int key, Events& out) {
    if (actor.desk) {
        DeskControls& desk = *actor.desk;
        // Unchecked, the digits of one desk could grow a caller id until the
        // frames that carry it to every desk of the show were too large.
        if (isPadKey(key) && desk.dialBuffer.size() < kMaxDialledDigits)
            desk.dialBuffer += static_cast<char>(key);
        // The digits of an outgoing call become its caller id.
        if (isValidLine(desk.selectedLine)) {
            Line& line = m_lines[static_cast<std::size_t>(desk.selectedLine)];
            if (isConnected(line.state) && line.direction == Direction::Out)
                line.callerId = desk.dialBuffer;
        }
    }
    // The echo repeats the key as received, even when the buffer did not take it.
    if (actor.session != kNoSession)
        out.push_back(ShowEvent::toSession(actor.session, DialKeyEcho{key}));
}

bool LineBoard::ring(int line, const std::string& callerId, Events& out) {
    if (!isValidLine(line) || m_busyAll)
        return false;
    Line& current = m_lines[static_cast<std::size_t>(line)];
    // A ring or hangup concerns the line as a whole, so it passes -1 for the column.
    if (outcomeOf(Trigger::Ring, situationOf(current.state, current.hybrid, -1)) != Outcome::Ring)
        return false;
    current.callerId = callerId;
    // Marks the call as incoming so that keys dialled during it leave the caller's id alone, even
    // on a line last used for an outgoing call.
    current.direction = Direction::In;
    out.push_back(ShowEvent::toMembers(RingLine{callerId, line}));
    change(line, LineState::Ringing, -1, kNoSession, out);
    return true;
}

bool LineBoard::hangup(int line, Events& out) {
    if (!isValidLine(line))
        return false;
    const Line& current = m_lines[static_cast<std::size_t>(line)];
    if (outcomeOf(Trigger::Hangup, situationOf(current.state, current.hybrid, -1)) !=
        Outcome::Hangup)
        return false;
    endCall(line, out);
    return true;
}

void LineBoard::injectState(int line, int column, std::int32_t state, int time, Events& out) {
    const auto known = lineStateFromCode(state);
    if (known && isValidLine(line)) {
        // A connected state takes the column when it is free; the model never
        // puts two calls on one hybrid.
        const int owner = isValidColumn(column) ? lineOnColumn(column) : -1;
        const bool takesColumn =
            isConnected(*known) && isValidColumn(column) && (owner < 0 || owner == line);
        enter(line, *known, takesColumn ? column : -1);
    }
    out.push_back(ShowEvent::toMembers(LineReport{line, column, state, time}));
}

void LineBoard::reportAll(Events& out) const {
    for (int line = 0; line < lineCount(); ++line)
        report(line, elapsedSeconds(line), out);
    out.push_back(ShowEvent::toMembers(FlagNotice{FlagKind::Record, m_record}));
    out.push_back(ShowEvent::toMembers(FlagNotice{FlagKind::BusyAll, m_busyAll}));
    out.push_back(ShowEvent::toMembers(FlagNotice{FlagKind::DelayDump, m_delayDump}));
}

void LineBoard::reset() {
    const TimePoint now = m_clock.now();
    for (auto& line : m_lines)
        line = Line{LineState::Idle, -1, now, {}, Direction::In, kNoSession};
    // The queue must be emptied along with the lines, or the next press would mark an idle line as
    // ReadyNext.
    m_readyQueue.clear();
    m_record = m_busyAll = m_delayDump = m_ringMute = false;
}

// Whole seconds, rounded down: 59.9 seconds gives 59. An index outside the show makes at() throw.
int LineBoard::elapsedSeconds(int line) const {
    const Line& current = m_lines.at(static_cast<std::size_t>(line));
    if (isCallFree(current.state))
        return 0;
    const auto elapsed = m_clock.now() - current.since;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
}

// An idle line that has had no call reads: L0 Idle hybrid=- time=0 dir=in clid="".
std::vector<std::string> LineBoard::dump() const {
    std::vector<std::string> text;
    for (int line = 0; line < lineCount(); ++line) {
        const Line& current = m_lines[static_cast<std::size_t>(line)];
        std::string row = 'L' + std::to_string(line) + " " + lineStateName(current.state);
        row +=
            " hybrid=" + (current.hybrid < 0 ? std::string("-") : std::to_string(current.hybrid));
        row += " time=" + std::to_string(elapsedSeconds(line));
        row += " dir=" + std::string(current.direction == Direction::In ? "in" : "out");
        row += " clid=\"" + current.callerId + "\"";
        text.push_back(std::move(row));
    }
    text.push_back("record=" + std::to_string(m_record) + " busyall=" + std::to_string(m_busyAll) +
                   " dump=" + std::to_string(m_delayDump) +
                   " ringmute=" + std::to_string(m_ringMute));
    return text;
}

void LineBoard::seize(const Actor& actor, int line, int column, Events& out) {
    bumpColumn(column, line, out);
    Line& current = m_lines[static_cast<std::size_t>(line)];
    current.callerId.clear();
    current.direction = Direction::Out;
    // Digits left from an earlier call would otherwise become the start of this call's caller id.
    if (actor.desk)
        actor.desk->dialBuffer.clear();
    out.push_back(ShowEvent::toMembers(SeizeLine{line, column}));
    change(line, takeState(actor, column), column, actor.session, out);
}

void LineBoard::takeOn(const Actor& actor, int line, int column, Events& out) {
    change(line, takeState(actor, column), column, actor.session, out);
}

// The drop notice is built before the caller id is cleared, since it must still name the caller.
// Under busy all the line passes through Idle to BusyAll, and desks get reports of both.
void LineBoard::endCall(int line, Events& out) {
    Line& current = m_lines[static_cast<std::size_t>(line)];
    out.push_back(ShowEvent::toMembers(DropLine{current.callerId, line}));
    current.callerId.clear();
    change(line, LineState::Idle, -1, kNoSession, out);
    if (m_busyAll)
        change(line, LineState::BusyAll, -1, kNoSession, out);
}

// The line in keep may already sit on the column; it is about to be taken there again and must not
// be put on hold.
void LineBoard::bumpColumn(int column, int keep, Events& out) {
    const int occupant = lineOnColumn(column);
    if (occupant >= 0 && occupant != keep)
        change(occupant, LineState::Hold, -1, kNoSession, out);
}

// Moves a line to a state, reports it, and tells the desks whose handset it
// joins or leaves.
void LineBoard::change(int line, LineState state, int hybrid, SessionId owner, Events& out) {
    Line& current = m_lines[static_cast<std::size_t>(line)];
    // Read before enter overwrites the state, which decides whether the stored owner still counts.
    const SessionId previousOwner =
        current.state == LineState::Handset ? current.handsetOwner : kNoSession;
    enter(line, state, hybrid);
    report(line, 0, out);
    current.handsetOwner = state == LineState::Handset ? owner : kNoSession;
    // A desk that moves its handset call from column 1 to column 3 stays the owner, so neither
    // notice is sent.
    if (previousOwner != kNoSession && previousOwner != current.handsetOwner)
        out.push_back(ShowEvent::toSession(previousOwner, FlagNotice{FlagKind::Handset, false}));
    if (current.handsetOwner != kNoSession && current.handsetOwner != previousOwner)
        out.push_back(
            ShowEvent::toSession(current.handsetOwner, FlagNotice{FlagKind::Handset, true}));
}

void LineBoard::enter(int line, LineState state, int hybrid) {
    Line& current = m_lines[static_cast<std::size_t>(line)];
    // Being marked as next does not restart the wait: a call ready for 40 seconds and marked 5
    // seconds ago counts 45 in a full update.
    const bool keepsTime =
        (current.state == LineState::ReadyHold && state == LineState::ReadyNext) ||
        (current.state == LineState::ReadyNext && state == LineState::ReadyHold);
    if (!keepsTime)
        current.since = m_clock.now();
    current.state = state;
    current.hybrid = hybrid;
    // Removing the line first keeps it from being queued twice; a line that enters ReadyHold again
    // goes to the back.
    std::erase(m_readyQueue, line);
    if (state == LineState::ReadyHold)
        m_readyQueue.push_back(line);
}

// One report per pair of columns: a call on the other pair shows as Elsewhere,
// so the desk never sees Idle on one pair while the line is busy on the other.
void LineBoard::report(int line, int time, Events& out) const {
    // With four hybrids, a call on column 3 gives Elsewhere on column 0 and its own state on
    // column 3. A held call is on neither pair, so columns 0 and 2 both carry its state. With two
    // hybrids only the first report goes out.
    const Line& current = m_lines[static_cast<std::size_t>(line)];
    const bool onPairA = current.hybrid == 0 || current.hybrid == 1;
    const bool onPairB = current.hybrid == 2 || current.hybrid == 3;
    const std::int32_t state = code(current.state);
    const std::int32_t elsewhere = code(LineState::Elsewhere);
    out.push_back(ShowEvent::toMembers(
        LineReport{line, onPairA ? current.hybrid : 0, onPairB ? elsewhere : state, time}));
    if (m_hybridCount == 4)
        out.push_back(ShowEvent::toMembers(
            LineReport{line, onPairB ? current.hybrid : 2, onPairA ? elsewhere : state, time}));
}

// A producer taking a call on column 1 gets Handset, or Speaker when the desk's speaker is on; on
// column 0 the same press gives OnAir. Talent goes on air on any column, and a producer station
// without a desk gets Handset.
LineState LineBoard::takeState(const Actor& actor, int column) const {
    if (actor.role != StationMode::Producer || !isScreeningColumn(column))
        return LineState::OnAir;
    return actor.desk && actor.desk->speaker ? LineState::Speaker : LineState::Handset;
}

LineState LineBoard::holdState(const Actor& actor, int column) const {
    if (actor.role == StationMode::Producer && isScreeningColumn(column))
        return LineState::ReadyHold;
    return LineState::Hold;
}

// Lines off the hybrids store -1, so a negative column would match the first of them. Callers
// check the column beforehand.
int LineBoard::lineOnColumn(int column) const {
    for (int line = 0; line < lineCount(); ++line) {
        const Line& current = m_lines[static_cast<std::size_t>(line)];
        if (current.hybrid == column)
            return line;
    }
    return -1;
}

int LineBoard::readyNextLine() const {
    for (int line = 0; line < lineCount(); ++line) {
        if (m_lines[static_cast<std::size_t>(line)].state == LineState::ReadyNext)
            return line;
    }
    return -1;
}

} // namespace hubsim
