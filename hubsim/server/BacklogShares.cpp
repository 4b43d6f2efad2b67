#include "hubsim/server/BacklogShares.h"

#include "linkctl/transport/FrameFormat.h"

#include <algorithm>

namespace hubsim {

static_assert(BacklogShares::kLeastPressedShare >
                      linkctl::FrameHeaderSize + linkctl::MaxReceivedPayload &&
                  BacklogShares::kLeastHeldShare > BacklogShares::kLeastPressedShare,
              "one relayed text alone must never be enough to hold its sender");

void BacklogShares::queued(std::size_t length, SessionId sender) {
    if (length == 0)
        return;
    if (!m_runs.empty() && m_runs.back().sender == sender)
        m_runs.back().length += length;
    else
        m_runs.push_back(Run{sender, length});
    if (sender == kNoSession)
        return;
    m_bySender[sender] += length;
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
        }
        if (front.length == 0)
            m_runs.pop_front();
    }
}

std::size_t BacklogShares::of(SessionId sender) const {
    const auto found = m_bySender.find(sender);
    return found == m_bySender.end() ? 0 : found->second;
}

bool BacklogShares::isLargeShare(SessionId desk, std::size_t waiting,
                                 const SenderOf& senderOf) const {
    if (waiting <= kBusyBacklog || of(desk) == 0)
        return false;
    std::map<std::string, std::size_t> bySender;
    for (const auto& [id, length] : m_bySender) {
        const Sender sender = senderOf(id);
        bySender[sender.name] += length + sender.heldBack;
    }
    const std::size_t share = bySender[senderOf(desk).name];
    std::size_t largest = 0;
    for (const auto& [sender, length] : bySender)
        largest = std::max(largest, length);
    if (waiting > kPressedBacklog)
        return share >= kLeastPressedShare && share * 4 >= largest;
    return share >= kLeastHeldShare && share * 2 >= largest;
}

} // namespace hubsim
