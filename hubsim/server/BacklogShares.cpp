/*
 * Keeps the waiting bytes as a queue of runs, with a sum for each sender beside it, so that a
 * sender's share is found without walking the queue.
 */
#include "hubsim/server/BacklogShares.h"

#include <algorithm>

namespace hubsim {

void BacklogShares::queued(std::size_t length, SessionId sender) {
    if (length == 0)
        return;
    if (!m_runs.empty() && m_runs.back().sender == sender)
        m_runs.back().length += length;
    else
        m_runs.push_back(Run{sender, length});
    // Bytes without a sender count in no sum, but still need their run to hold their place in the
    // queue.
    if (sender == kNoSession)
        return;
    m_bySender[sender] += length;
    m_relayedTotal += length;
}

void BacklogShares::taken(std::size_t length) {
    // With runs of A 100, none 50 and A 30, taking 120 removes the first, leaves 30 of the second,
    // and A's share falls from 130 to 30.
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

} // namespace hubsim
