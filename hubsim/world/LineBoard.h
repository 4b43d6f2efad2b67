#pragma once

#include "hubsim/base/Clock.h"
#include "hubsim/world/DeskControls.h"
#include "hubsim/world/LineState.h"
#include "hubsim/world/LineTransitions.h"
#include "hubsim/world/ShowEvent.h"

#include <deque>
#include <string>
#include <vector>

namespace hubsim {

enum class Direction { In, Out };

struct Line {
    LineState state = LineState::Idle;
    int hybrid = -1; // the column the call is connected to, -1 for none
    TimePoint since{0};
    std::string callerId;
    Direction direction = Direction::In;
    SessionId handsetOwner = kNoSession; // told when the call leaves its handset
};

// What a next press does with the call that is on air on column 0.
enum class NextPolicy { DropCurrent, HoldCurrent };

// The telephone lines of one show and its studio switches (record, busy all,
// delay dump, ring mute). Every operation appends the notices the desks must
// see, in their order, to `out`; an operation that does not apply appends
// nothing. Lines and columns outside the show are ignored. Event-loop thread.
class LineBoard {
public:
    using Events = std::vector<ShowEvent>;

    LineBoard(int lineCount, int hybridCount, const Clock& clock, NextPolicy nextPolicy);

    void pressLine(const Actor& actor, int line, int column, Events& out);
    void pressHold(const Actor& actor, int column, Events& out);
    void pressDrop(const Actor& actor, int column, Events& out);
    void pressNext(Events& out);
    void pressBusyAll(Events& out);
    void pressRecord(Events& out);
    void setDelayDump(bool down, Events& out);
    void setRingMute(bool on, Events& out);
    void dialKey(const Actor& actor, int key, Events& out);

    // A caller rings in or hangs up; false when the line cannot (then nothing is sent).
    bool ring(int line, const std::string& callerId, Events& out);
    bool hangup(int line, Events& out);

    // Sends one report as given; the model takes the state when it is one of the
    // eighteen and the line is the show's.
    void injectState(int line, int column, std::int32_t state, int time, Events& out);

    // Every line with its elapsed time, then the studio switches: a desk's full update.
    void reportAll(Events& out) const;

    // Every call gone and every switch off, without telling anyone (host back up,
    // show switched away).
    void reset();

    int lineCount() const { return static_cast<int>(m_lines.size()); }
    int hybridCount() const { return m_hybridCount; }
    const Line& line(int index) const { return m_lines.at(static_cast<std::size_t>(index)); }
    bool isValidLine(int line) const { return line >= 0 && line < lineCount(); }
    bool isValidColumn(int column) const { return column >= 0 && column < m_hybridCount; }
    bool record() const { return m_record; }
    bool busyAll() const { return m_busyAll; }
    bool delayDump() const { return m_delayDump; }
    bool ringMute() const { return m_ringMute; }

    // The seconds a line has been in its state.
    int elapsedSeconds(int line) const;
    // One text line per line and one for the switches, for the control port.
    std::vector<std::string> dump() const;

private:
    void seize(const Actor& actor, int line, int column, Events& out);
    void takeOn(const Actor& actor, int line, int column, Events& out);
    void endCall(int line, Events& out);
    void bumpColumn(int column, int keep, Events& out);
    void change(int line, LineState state, int hybrid, SessionId owner, Events& out);
    void enter(int line, LineState state, int hybrid);
    void report(int line, int time, Events& out) const;
    LineState takeState(const Actor& actor, int column) const;
    LineState holdState(const Actor& actor, int column) const;
    int lineOnColumn(int column) const;
    // The line on the column when the column's hold or drop button acts on it
    // as `wanted`; -1 otherwise.
    int lineAnsweringColumnButton(Trigger button, Outcome wanted, int column) const;
    int readyNextLine() const;

    const Clock& m_clock;
    NextPolicy m_nextPolicy;
    int m_hybridCount;
    std::vector<Line> m_lines;
    std::deque<int> m_readyQueue; // ReadyHold lines, oldest first
    bool m_record = false;
    bool m_busyAll = false;
    bool m_delayDump = false;
    bool m_ringMute = false;
};

} // namespace hubsim
