#pragma once

#include "hubsim/world/SessionId.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>

namespace hubsim {

// Who put what in front of one desk: of the output waiting for it, the bytes
// of the texts each other desk had relayed to it, counted down as the desk
// takes them. The server holds back a sender by its share of a reader's
// backlog, so only the desks whose texts fill it wait, never one that sent a
// line or whose requests merely caused notices. All the desks of one user are
// one sender: a flood spread over many connections is still one flood.
// Event-loop thread only.
class BacklogShares {
public:
    // Past this much waiting the reader is busy: a sender is held with at
    // least the least held share and no less than half the largest sender's.
    static constexpr std::size_t kBusyBacklog = 512u << 10;
    static constexpr std::size_t kLeastHeldShare = 64u << 10;
    // Past this much waiting the reader is pressed, whatever the flood is
    // spread over: a sender is held with more than one text there and no less
    // than a quarter of the largest sender's. However many senders a flood
    // uses, each of them adds no more than two texts past this mark.
    static constexpr std::size_t kPressedBacklog = 1u << 20;
    static constexpr std::size_t kLeastPressedShare = 12u << 10;

    // Which sender a desk's texts count for (the same name for all the desks
    // of one user), and how many bytes of its texts wait to be read while it
    // is held: a held flood's share is what it keeps trying to send, not only
    // what the hold let through.
    struct Sender {
        std::string name;
        std::size_t heldBack = 0;
    };
    using SenderOf = std::function<Sender(SessionId)>;

    // Bytes added behind everything waiting: a text relayed from `sender`, or
    // with kNoSession what no desk answers for (answers, notices, the control
    // port's messages).
    // `senderKey` is a hash of the sender's name: texts of one sender share it.
    void queued(std::size_t length, SessionId sender = kNoSession, std::size_t senderKey = 0);
    // The desk took this many bytes from the front of what waits.
    void taken(std::size_t length);

    std::size_t of(SessionId sender) const;
    // All relayed bytes waiting, of every sender.
    std::size_t relayedTotal() const { return m_relayedTotal; }
    // Whether the desk is one of those whose texts fill the backlog when
    // `waiting` bytes in all wait for the reader, its sender's share (all its
    // user's desks together, with what they hold back) weighed against the
    // largest sender's.
    bool isLargeShare(SessionId desk, std::size_t senderKey, std::size_t waiting,
                      const SenderOf& senderOf) const;

private:
    // Consecutive bytes of one sender (or of none), in the order they wait.
    struct Run {
        SessionId sender;
        std::size_t senderKey;
        std::size_t length;
    };

    std::deque<Run> m_runs;
    std::map<SessionId, std::size_t> m_bySender;
    // By the hash of the sender's name: no less than each sender's share, so
    // most texts are seen to be no large share without weighing every sender.
    std::map<std::size_t, std::size_t> m_byKey;
    std::size_t m_relayedTotal = 0;
};

} // namespace hubsim
