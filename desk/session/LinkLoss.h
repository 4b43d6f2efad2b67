#pragma once

// How the desk tells a live link from a dead one, and what it does once it
// gives one up.
//
// The server counts as heard whenever the link control delivers an event,
// whatever it says (ScoraLink::eventsHeard): a link still working through a
// backlog is busy, not dead, even though the answer the desk waits for comes
// late. An event handler that waits for a modal box it opened holds every
// later event back, so meanwhile a silence says nothing about the link and is
// not counted. Being busy earns patience, not trust:
// every answer waited for, and every heartbeat probe, also has an age limit,
// past which the link is given up however much else arrives. One allowance
// (ServerSilenceAllowance) sets both rules for the heartbeat and every wait.
//
// Thread: the GUI thread.

#include "desk/state/SessionState.h"

#include <chrono>
#include <cstdint>
#include <memory>

struct DeskContext;

namespace forms {
class ClockTimer;
}

// The interval HeartBeatTimer ticks at: the stored interval, read as 3000 ms
// when it is 0 or negative and as one second when it is shorter, so that an
// odd stored interval neither floods the server with probes nor leaves it no
// time to answer. The stored value itself is kept as it is.
std::chrono::milliseconds HeartbeatTickInterval(const SessionState& session);

// The one allowance of the link: how long the server may stay silent while
// the desk waits for it, three ticks of the heartbeat.
std::chrono::milliseconds ServerSilenceAllowance(const SessionState& session);

// Heartbeat ticks in a row, with a probe unanswered, in which nothing at all
// may come from the server before the link counts as down: the allowance in
// ticks.
std::int32_t SilentTicksBeforeLinkDown(const SessionState& session);

// How long a request or heartbeat probe may stay unanswered, however much
// else the server sends meanwhile: five allowances. A busy server earns
// patience, not trust.
std::chrono::milliseconds UnansweredRequestLimit(const SessionState& session);

// An answer begins to be waited for now. Its age counts the desk clock's
// milliseconds since, but not those in which an event handler of the desk
// held the server's events back for a box the screener had open: an answer
// that waits behind it is not the server's fault. Time the handlers spend at
// work counts, however many events keep them busy.
AnswerClock StartAnswerClock(const DeskContext& desk);
std::int64_t AnswerAgeMs(const DeskContext& desk, const AnswerClock& clock);

// True when the server may have spoken since the link control had delivered
// `heardBefore` events: something came, or an event handler holds it back for
// a box it opened.
bool ServerMayHaveSpokenSince(const DeskContext& desk, std::uint64_t heardBefore);

// One wait for an answer, from construction on: the server's silence during
// it, and its own age. A timer of the desk clock wakes the waiting loop now
// and then, so that a server that sends nothing at all, or nothing but other
// traffic, is noticed although the flag waited for never moves.
class ServerSilenceWatch {
public:
    explicit ServerSilenceWatch(DeskContext& desk);
    ~ServerSilenceWatch();
    ServerSilenceWatch(const ServerSilenceWatch&) = delete;
    ServerSilenceWatch& operator=(const ServerSilenceWatch&) = delete;

    // True once the server has been silent for the whole allowance, or the
    // answer has been waited for longer than UnansweredRequestLimit.
    bool tooLong();

private:
    DeskContext& m_desk;
    std::uint64_t m_heard = 0;
    AnswerClock m_started;
    std::uint32_t m_silentSince = 0; // the desk clock's tick count
    std::unique_ptr<forms::ClockTimer> m_wake;
};

// Whether giving the link up says so in a box of its own.
enum class LinkDownBox {
    Shown,
    // Something else tells the screener already (the link control's own box).
    Left,
};

// The desk gives its link up: the heartbeat stops, Disconnect lets the
// server free the station (and nothing more of that connection reaches the
// desk), the calls still up are logged and leave the board, the disconnected look and caption, every
// waiting road released as for a reported link loss; then the not-connected
// picture and, when asked for, the box "Link to server is down!".
void GiveLinkUp(DeskContext& desk, LinkDownBox box = LinkDownBox::Shown);
