#pragma once

#include "hubsim/world/LineState.h"
#include "hubsim/world/SessionId.h"

#include <string>
#include <variant>

namespace hubsim {

// What the telephone side of a show tells the desks, before it becomes a
// message: the line board produces these in the order the desks must see them.

struct LineReport { // SendLineState
    int line = 0;
    int column = 0;
    std::int32_t state = 0; // a LineState code, or any code the control port injects
    int time = 0;
};

struct SeizeLine { // SendSeizeLine
    int line = 0;
    int column = 0;
};

struct RingLine { // SendRingLine
    std::string callerId;
    int line = 0;
};

struct DropLine { // SendDropLine
    std::string callerId;
    int line = 0;
};

struct AnswerLine { // SendAnswerLine
    std::string callerId;
    int line = 0;
    int column = 0;
};

struct SelectLine { // SendSelectLine
    std::string callerId;
    int line = 0;
    int column = 0;
};

// The on/off notices; the value is the message id that carries each.
enum class FlagKind {
    Record = 6,
    BusyAll = 7,
    Transfer = 8,
    Mute = 9,
    RingMute = 10,
    DelayDump = 11,
    Handset = 12,
    Speaker = 13,
};

struct FlagNotice {
    FlagKind kind = FlagKind::Record;
    bool on = false;
};

struct DialKeyEcho { // SendDialKey
    int key = 0;
};

using ShowEventBody = std::variant<LineReport, SeizeLine, RingLine, DropLine, AnswerLine,
                                   SelectLine, FlagNotice, DialKeyEcho>;

struct ShowEvent {
    ShowEventBody body;
    SessionId only = kNoSession; // kNoSession: every member of the show

    static ShowEvent toMembers(ShowEventBody body) { return {std::move(body), kNoSession}; }
    static ShowEvent toSession(SessionId session, ShowEventBody body) {
        return {std::move(body), session};
    }
};

// One line per event for logs and tests: "14 L3 C0 Ringing T0", "16 L3 '555'",
// "12 on >s2" (the last part names the one session it goes to).
std::string describe(const ShowEvent& event);

} // namespace hubsim
