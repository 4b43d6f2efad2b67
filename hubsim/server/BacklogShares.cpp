#include "hubsim/server/BacklogShares.h"

#include "linkctl/transport/FrameFormat.h"

#include <algorithm>

namespace hubsim {

static_assert(BacklogShares::kLeastPressedShare >
                      linkctl::FrameHeaderSize + linkctl::MaxReceivedPayload &&
                  BacklogShares::kLeastHeldShare > BacklogShares::kLeastPressedShare,
              "one relayed text alone must never be enough to hold its sender");

void BacklogShares::queued(std::size_t length, SessionId sender, std::size_t senderKey) {
    if (length == 0)
        return;
    if (!m_runs.empty() && m_runs.back().sender == sender && m_runs.back().senderKey == senderKey)
        m_runs.back().length += length;
    else
        m_runs.push_back(Run{sender, senderKey, length});
    if (sender == kNoSession)
        return;
    m_bySender[sender] += length;
    m_byKey[senderKey] += length;
    m_relayedTotal += length;
}

void BacklogShares::taken(std::size_t length) {
    while (length > 0 && !m_runs.empty()) {
        Run& front = m_runs.front();
        const std::size_t gone = std::min(length, front.length);
        front.length -= gone;
        length -= gone;
        if (front.sender != kNoSession) {
            m_relayedTotal -= gone;
            const auto share = m_bySender.find(front.sender);
            share->second -= gone;
            if (share->second == 0)
                m_bySender.erase(share);
            const auto keyed = m_byKey.find(front.senderKey);
            keyed->second -= gone;
            if (keyed->second == 0)
                m_byKey.erase(keyed);
        }
        if (front.length == 0)
            m_runs.pop_front();
    }
}

std::size_t BacklogShares::of(SessionId sender) const {
    const auto found = m_bySender.find(sender);
    return found == m_bySender.end() ? 0 : found->second;
}

bool BacklogShares::isLargeShare(SessionId desk, std::size_t senderKey, std::size_t waiting,
                                 const SenderOf& senderOf) const {
    const bool pressed = waiting > kPressedBacklog;
    const std::size_t least = pressed ? kLeastPressedShare : kLeastHeldShare;
    const auto keyed = m_byKey.find(senderKey);
    if (waiting <= kBusyBacklog || of(desk) == 0 || keyed == m_byKey.end() ||
        keyed->second < least)
        return false;
    // Each sender's texts here, and with what it holds back, its weight.
    struct Share {
        std::size_t here = 0;
        std::size_t weight = 0;
    };
    std::map<std::string, Share> bySender;
    for (const auto& [id, length] : m_bySender) {
        const Sender sender = senderOf(id);
        Share& share = bySender[sender.name];
        share.here += length;
        share.weight += length + sender.heldBack;
    }
    const Share share = bySender[senderOf(desk).name];
    std::size_t largest = 0;
    for (const auto& [sender, other] : bySender)
        largest = std::max(largest, other.weight);
    return share.here >= least && share.weight * (pressed ? 4 : 2) >= largest;
}

} // namespace hubsim
