#pragma once

// How the desk tells a live link from a dead one, and what it does once it
// gives one up.
//
// The server counts as heard whenever the link control delivers an event,
// whatever it says (ScoraLink::eventsHeard): a link still working through a
// backlog is alive, even though the answer the desk waits for comes late. An
// event handler that is still running (a modal box it opened included) holds
// every later event back, so meanwhile a silence says nothing about the link
// and is not counted.
//
// Thread: the GUI thread.

#include <chrono>
#include <cstdint>
#include <memory>

struct DeskContext;
struct SessionState;

namespace forms {
class ClockTimer;
}

// How long the server may stay silent while the desk waits for it: the
// heartbeat's interval times its retries, each read as its default (3000 ms,
// 3) when it is 0 or negative.
std::chrono::milliseconds ServerSilenceAllowance(const SessionState& session);

// True when the server may have spoken since the link control had delivered
// `heardBefore` events: something came, or a running event handler holds it back.
bool ServerMayHaveSpokenSince(const DeskContext& desk, std::uint64_t heardBefore);

// The server's silence during one wait, from construction on. A timer of the
// desk clock wakes the waiting loop now and then, so that a server that
// sends nothing at all is noticed although nothing else happens.
class ServerSilenceWatch {
public:
    explicit ServerSilenceWatch(DeskContext& desk);
    ~ServerSilenceWatch();
    ServerSilenceWatch(const ServerSilenceWatch&) = delete;
    ServerSilenceWatch& operator=(const ServerSilenceWatch&) = delete;

    // True once the server has been silent for the whole allowance.
    bool tooLong();

private:
    DeskContext& m_desk;
    std::uint64_t m_heard = 0;
    std::uint32_t m_silentSince = 0; // the desk clock's tick count
    std::unique_ptr<forms::ClockTimer> m_wake;
};

// The desk gives its link up: the heartbeat stops, Disconnect lets the
// server free the station (and nothing more of that connection reaches the
// desk), the calls leave the board, the disconnected look and caption, every
// waiting road released as for a reported link loss; then the not-connected
// picture and the box "Link to server is down!".
void GiveLinkUp(DeskContext& desk);
