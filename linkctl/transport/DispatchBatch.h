#pragma once

// The received messages on their way from the dispatch queue to the desk's
// thread, handed over in one marshalled call: every message waiting when the
// call goes, up to MaxMessages. The desk's thread raises them oldest first,
// one at a time, marking each as raised before its event runs; once it has
// raised them all it takes what has come into the queue meanwhile itself, for
// as long as its turn lasts. A burst then costs the two threads a wake-up per
// batch instead of one each per message, and a lone message still goes at
// once, alone: filling never waits for a second message.
//
// The messages taken out of the queue are at most MaxMessages, so the queue's
// own bound still holds the server back through TCP.
//
// Thread contract: one thread at a time: whoever holds the hand-over between
// calls (the dispatch thread, or a writer of the queue while it sleeps), the
// desk's thread inside the call that hands the batch over (the call orders
// them).

#include "linkctl/message/CMsg2.h"

#include <array>
#include <cstddef>
#include <memory>

namespace linkctl {

class DispatchQueue;

class DispatchBatch {
public:
    // Enough that a wake-up costs little per message; few enough that what
    // the desk has not taken stays small beside the queue's own maximum.
    static constexpr std::size_t MaxMessages = 64;

    DispatchBatch() = default;
    DispatchBatch(const DispatchBatch&) = delete;
    DispatchBatch& operator=(const DispatchBatch&) = delete;

    // Deletes the messages raised, then takes messages from queue until the
    // batch is full or the queue has none waiting; waits for the first only
    // when the batch holds none. False once the queue is closed and empty and
    // the batch holds nothing more to raise.
    bool refill(DispatchQueue& queue);
    // The same without waiting: false when nothing is left to raise.
    bool takeWaiting(DispatchQueue& queue);

    // The oldest message not raised yet; null when every one was.
    CMsg2* next() const;
    // The message next gave is raised (or is being): the next one comes next.
    void markRaised();
    // The rest is not to be raised (the control closes, or the desk's
    // apartment has gone); it is deleted by the next refill.
    void markAllRaised() { m_raised = m_count; }
    std::size_t unraised() const { return m_count - m_raised; }

private:
    void deleteRaised();

    std::array<std::unique_ptr<CMsg2>, MaxMessages> m_messages;
    std::size_t m_count = 0;
    std::size_t m_raised = 0;
};

} // namespace linkctl
