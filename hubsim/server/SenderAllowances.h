#pragma once

#include "hubsim/base/Clock.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace hubsim {

// How much each sender may still add to one desk's backlog of relayed texts
// at once, in time on the server's clock. A sender (all the desks of one
// user together) earns allowance at a rate no typist reaches, from the moment
// its desk logged in, up to a burst that a desk's repost of its caller data
// fits in; every text it relays to the desk spends it. Whoever adds past its
// allowance keeps the backlog growing faster than a person types: a flood.
// A member typing at any human pace, with a repost now and then, never gets
// there, however the flood beside it is spread; a flood over many new
// connections or users gets no more than its first allowance in each, and
// one over many connections of one user shares a single allowance.
// Event-loop thread only.
class SenderAllowances {
public:
    // What a sender has the moment it logs in: more than one text of the
    // largest size, so that one text alone never overdraws it.
    static constexpr std::size_t kFirstAllowance = 12u << 10;
    // The most it can save up: a repost of a full board of ordinary caller
    // fields with room to spare.
    static constexpr std::size_t kMostAllowance = 128u << 10;
    // Some ten times what the fastest typist adds, fields and chat together.
    static constexpr std::size_t kEarnedPerSecond = 16u << 10;

    // Spends `length` bytes of the allowance of the sender `senderKey` (a
    // hash of its name) at `now`, one of whose desks logged in at `since`.
    // True when the allowance had less than that left: the sender is adding
    // faster than it earns.
    bool spend(std::size_t senderKey, std::size_t length, TimePoint now, TimePoint since);

    // Senders remembered. One back at the most it can have is forgotten now
    // and then: it has nothing left to answer for.
    std::size_t remembered() const { return m_allowances.size(); }

private:
    // Thousandths of a byte, so that earning by the millisecond loses nothing.
    using Millibytes = std::uint64_t;

    struct Allowance {
        Millibytes left;
        TimePoint at;
    };

    static Millibytes earnedSince(TimePoint from, TimePoint now);
    void forgetFull(TimePoint now);

    std::unordered_map<std::size_t, Allowance> m_allowances;
    std::size_t m_forgetAt = 64;
};

} // namespace hubsim
