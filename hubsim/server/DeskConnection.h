#pragma once

#include "hubsim/base/TimerQueue.h"
#include "hubsim/server/BacklogShares.h"
#include "hubsim/server/EventLoop.h"
#include "hubsim/server/ListeningSocket.h"
#include "hubsim/server/OutputBuffer.h"
#include "hubsim/server/SenderAllowances.h"
#include "hubsim/wire/DeskFrameReader.h"
#include "hubsim/world/SessionId.h"

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace linkctl {
class CMsg2;
}

namespace hubsim {

// The socket of one desk: cuts what arrives into frames and messages, and
// keeps what is to be sent in a buffer so that a slow or dead desk never holds
// up the others. Event-loop thread only.
class DeskConnection final {
public:
    using Messages = std::deque<std::unique_ptr<linkctl::CMsg2>>;

    struct ReadResult {
        bool open = true;
        std::string reason; // why the connection is to be closed
    };

    DeskConnection(SessionId id, AcceptedSocket socket);

    DeskConnection(const DeskConnection&) = delete;
    DeskConnection& operator=(const DeskConnection&) = delete;

    SessionId id() const { return m_id; }
    const std::string& peer() const { return m_peer; }
    int fd() const { return m_fd.get(); }

    // Reads what the socket holds now. Messages complete before any fault are
    // appended in order; a fault, the peer's end of stream or a socket error
    // gives open = false with the reason.
    ReadResult read(Messages& into);

    // Bytes sent as they are: a ready frame, or a deliberately broken one;
    // `sender` when they are a text relayed from that desk.
    void queueBytes(const std::uint8_t* data, std::size_t length, SessionId sender = kNoSession);

    OutputBuffer::FlushResult flush();
    // Reads and drops whatever input is waiting, without blocking.
    void discardInput();
    std::size_t pendingOutput() const { return m_output.pending(); }
    // Whose relayed texts wait in the output, and how much of each sender's.
    const BacklogShares& shares() const { return m_shares; }
    // What each sender may still add to this desk's backlog at once.
    SenderAllowances& allowances() { return m_allowances; }

    // The watch of the event loop and the events it asks for, kept here for the server.
    WatchId watch = 0;
    std::uint32_t watchedEvents = 0;
    bool closed = false;
    bool closing = false; // to be closed once the current round is over

    // What the desk sent that the server has read but not yet handled, and why
    // its input ended (once it has), to act on after the last of those.
    Messages unhandled;
    std::optional<std::string> inputEnd;
    // Read while the desk was held, waiting for it to be let go: its texts,
    // and what would move it to another show before they are relayed. Its
    // other requests are answered as they come.
    Messages heldBack;
    std::size_t heldBackBytes = 0;

    // Holding back a desk whose texts fill the backlog of another, kept here for
    // the server: the desks whose backlog this one waits for (nothing more is
    // read from it or handled while there are any), and the desks this one's
    // backlog holds.
    std::set<SessionId> heldBy;
    std::set<SessionId> holding;
    bool isHeld() const { return !heldBy.empty(); }
    // When the desk last logged in (or connected, until it does): from then
    // on its user earns allowance to send (SenderAllowances).
    TimePoint loggedInAt{0};

    // When the socket last took any of the waiting output, and the timer that
    // looks again, for the server to let a desk go that takes nothing.
    TimePoint lastOutputTaken{0};
    TimerId stallCheck = 0;
    // What the socket had not yet passed on to the desk when last looked at:
    // a desk that reads slowly takes from the socket long before the socket
    // takes more of the output.
    std::size_t unsentInSocket = 0;
    // Bytes the socket holds that it has not yet sent; 0 when it cannot say.
    std::size_t socketUnsent() const;

private:
    SessionId m_id;
    UniqueFd m_fd;
    std::string m_peer;
    DeskFrameReader m_reader;
    OutputBuffer m_output;
    BacklogShares m_shares;
    SenderAllowances m_allowances;
};

} // namespace hubsim
