/*
 * Keeps a running balance per sender, in thousandths of a byte. spend first credits the time since
 * the sender's last text, then charges the new one and reports whether it cost more than was left.
 * Senders whose balance is full again are dropped from the map when a new one arrives and the map
 * has reached its threshold.
 */
#include "hubsim/server/SenderAllowances.h"

#include "linkctl/transport/FrameFormat.h"

#include <algorithm>

namespace hubsim {
namespace {

constexpr std::uint64_t kMilli = 1000;
constexpr std::uint64_t kMostMillibytes = SenderAllowances::kMostAllowance * kMilli;

} // namespace

static_assert(SenderAllowances::kFirstAllowance >
                  linkctl::FrameHeaderSize + linkctl::MaxReceivedPayload,
              "one relayed text alone must never overdraw a sender's allowance");

SenderAllowances::Millibytes SenderAllowances::earnedSince(TimePoint from, TimePoint now) {
    if (now <= from)
        return 0;
    // Bytes a second are millibytes a millisecond; long enough always fills it.
    const auto elapsed = static_cast<std::uint64_t>((now - from).count());
    // Tested before multiplying, so a long gap cannot overflow: 131072000 / 16384 is 8000, so
    // eight seconds fill any balance.
    if (elapsed >= kMostMillibytes / kEarnedPerSecond)
        return kMostMillibytes;
    return elapsed * kEarnedPerSecond;
}

bool SenderAllowances::spend(std::size_t senderKey, std::size_t length, TimePoint now,
                             TimePoint since) {
    auto found = m_allowances.find(senderKey);
    if (found == m_allowances.end()) {
        if (m_allowances.size() >= m_forgetAt)
            forgetFull(now);
        const Millibytes first =
            std::min(kMostMillibytes, kFirstAllowance * kMilli + earnedSince(since, now));
        found = m_allowances.emplace(senderKey, Allowance{first, now}).first;
    }
    Allowance& allowance = found->second;
    allowance.left = std::min(kMostMillibytes, allowance.left + earnedSince(allowance.at, now));
    // Never moves back, or an earlier `now` would let the same time be earned twice.
    allowance.at = std::max(allowance.at, now);
    const Millibytes cost = static_cast<Millibytes>(length) * kMilli;
    const bool overdrawn = cost > allowance.left;
    allowance.left = overdrawn ? 0 : allowance.left - cost;
    return overdrawn;
}

void SenderAllowances::forgetFull(TimePoint now) {
    std::erase_if(m_allowances, [now](const auto& entry) {
        const Allowance& allowance = entry.second;
        return allowance.left + earnedSince(allowance.at, now) >= kMostMillibytes;
    });
    // Doubling keeps sweeps rare: 100 senders left set the next one at 200, 20 left at 64.
    m_forgetAt = std::max<std::size_t>(64, 2 * m_allowances.size());
}

} // namespace hubsim
