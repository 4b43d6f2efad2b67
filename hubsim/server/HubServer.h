#pragma once

#include "hubsim/hub/Hub.h"
#include "hubsim/hub/Outbox.h"
#include "hubsim/server/DeskConnection.h"
#include "hubsim/server/EventLoop.h"
#include "hubsim/server/ListeningSocket.h"
#include "hubsim/world/Endpoint.h"

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace hubsim {

class Tracer;
class World;

// The desks' side of the network: accepts connections on the hub port, feeds
// their messages to the hub and frames the hub's messages into each desk's
// output, which is written whenever the desk takes it. A desk that floods a
// slow reader is held: no more of its texts are relayed until the reader has
// taken most of them, so a flood slows its sender down instead of losing the
// reader. The flood is told from the members by time: only a sender that
// adds to the reader's backlog faster than it earns allowance
// (SenderAllowances) waits, however many senders the flood is spread over,
// and only its texts wait: a held desk's other requests
// are answered and its hang-up is seen at once. The rest of the show is served
// as ever, and an answer to a request, or a notice a request causes, never
// holds the requester: the show stays live around a desk that has stopped
// reading. A desk that sends something that is not the protocol, or takes
// nothing of its output for the stall limit, loses its connection alone. A
// desk found dead while a request or command is being answered is only marked
// then and let go after the round: the answer may still be working with its
// session or walking the members of its show. Event-loop thread only.
class HubServer final : public Outbox {
public:
    // A desk with more than the high mark waiting holds back each desk whose
    // text there overdrew its sender's allowance, once that desk has more
    // than the released share of texts there, until the reader is down to the
    // low mark or that desk's own texts there are down to the released share.
    static constexpr std::size_t kHighWaterMark = 512u << 10;
    static constexpr std::size_t kLowWaterMark = 128u << 10;
    static constexpr std::size_t kReleasedShare = 6u << 10;
    // A held desk is read on, its requests answered, while what waits for
    // its release (BacklogShares) is less than this; past it, only its
    // hang-up is watched for.
    static constexpr std::size_t kHeldBackLimit = 128u << 10;
    // A desk that takes not one byte of its output for this long is taken for dead.
    static constexpr std::chrono::milliseconds kStallLimit{30'000};
    // What nobody is held for (answers, notices, the control port's and the
    // timers' messages) may pile up to this much before the desk is let go.
    static constexpr std::size_t kMaxPendingOutput = 8u << 20;

    HubServer(EventLoop& loop, World& world, Tracer& tracer);
    ~HubServer() override;

    HubServer(const HubServer&) = delete;
    HubServer& operator=(const HubServer&) = delete;

    // Starts listening; false with the reason when the address cannot be had.
    bool listen(const Endpoint& endpoint, std::string& error);
    std::uint16_t port() const { return m_listener ? m_listener->port() : 0; }

    Hub& hub() { return m_hub; }
    const DeskConnection* findConnection(SessionId id) const;
    std::size_t connectionCount() const { return m_connections.size(); }

    // Frozen: nothing is read, accepted or written; the sockets stay open.
    void setFrozen(bool frozen);
    bool isFrozen() const { return m_frozen; }
    // Stalled: the desks' requests wait unread and unanswered, while what the
    // server sends of its own accord (texts, line states) still goes out.
    void setStalled(bool stalled);

    bool kill(SessionId id, const std::string& reason);
    void killAll(const std::string& reason);
    // Bytes as they are, framed or not: for breaking the link on purpose.
    bool sendRaw(SessionId id, const std::vector<std::uint8_t>& bytes);

    void send(SessionId session, const linkctl::CMsg2& message) override;
    void sendToMany(const std::vector<SessionId>& sessions, const linkctl::CMsg2& message) override;
    void relayToMany(SessionId sender, const std::vector<SessionId>& readers,
                     const linkctl::CMsg2& message) override;

private:
    void acceptAll();
    void watchConnection(DeskConnection& connection);
    void onEvents(DeskConnection& connection, std::uint32_t events);
    void readFrom(DeskConnection& connection);
    void handleUnhandled(DeskConnection& connection);
    std::unique_ptr<linkctl::CMsg2> nextToHandle(DeskConnection& connection);
    void closeAtInputEnd(DeskConnection& connection, const std::string& reason);
    // Whose allowance a relayed text spends: the desk's user's (a desk not
    // logged in is a sender of its own), earned since the desk logged in.
    struct TextSender {
        SessionId desk;
        std::size_t key;
        TimePoint since;
    };
    TextSender textSenderOf(SessionId id) const;
    void queueToMany(const std::vector<SessionId>& sessions, const linkctl::CMsg2& message,
                     SessionId sender);
    void queueFrame(DeskConnection& connection, const std::uint8_t* frame, std::size_t length,
                    const TextSender* sender = nullptr);
    void closeConnection(DeskConnection& connection, const std::string& reason);
    void closeAfterThisRound(DeskConnection& connection, std::string reason);
    void closeMarked();
    void flushPending();
    void flush(DeskConnection& connection);
    void hold(DeskConnection& sender, DeskConnection& reader);
    void releaseHeldBy(DeskConnection& reader);
    void releaseCaughtUp(DeskConnection& reader);
    void release(DeskConnection& reader, SessionId senderId);
    void resumeReleased();
    void watchForStall(DeskConnection& connection, bool outputTaken);
    void scheduleStallCheck(DeskConnection& connection, std::chrono::milliseconds delay);
    void checkStall(SessionId id);
    DeskConnection* find(SessionId id);
    void updateWatch(DeskConnection& connection);
    std::uint32_t wantedEvents(const DeskConnection& connection) const;
    bool isRead(const DeskConnection& connection) const;

    EventLoop& m_loop;
    Tracer& m_tracer;
    Hub m_hub;
    std::unique_ptr<ListeningSocket> m_listener;
    WatchId m_listenWatch = 0;
    std::map<SessionId, std::unique_ptr<DeskConnection>> m_connections;
    // Closed during this round, destroyed after it: a handler may still be running.
    std::vector<std::unique_ptr<DeskConnection>> m_closed;
    // Marked for closing during this round, with the reason.
    std::vector<std::pair<SessionId, std::string>> m_closing;
    std::set<SessionId> m_unflushed;
    // Senders no longer held: what they sent is handled after this round.
    std::vector<SessionId> m_released;
    std::vector<std::uint8_t> m_frame;
    SessionId m_nextId = 1;
    bool m_frozen = false;
    bool m_stalled = false;
};

} // namespace hubsim
