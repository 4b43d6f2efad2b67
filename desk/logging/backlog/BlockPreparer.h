#pragma once

// Makes backlog blocks ahead of need on a thread of its own, and writes every
// page of each, so that the first touch of fresh memory (a page fault a page,
// now and then milliseconds on a virtual machine whose host took the memory
// back) falls on this thread rather than on the desk's, in the log call that
// queues a line for a stalled client. The desk's thread orders a few blocks
// and collects those that are ready; it never waits for this thread: when none
// is ready, or this thread holds the lock at that moment, it makes its block
// itself.
//
// Lifetime: owned by the stream's pool. The thread starts with the preparer,
// when the stream output is switched on, rather than in the log call in which
// a client first falls behind; the destructor stops and joins it, waiting at
// most for the block in the making. Thread: order and collect on one thread
// (the GUI thread); the blocks are made on the preparer's own.

#include "desk/logging/backlog/BacklogBlock.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

class BlockPreparer {
public:
    BlockPreparer();
    BlockPreparer(const BlockPreparer&) = delete;
    BlockPreparer& operator=(const BlockPreparer&) = delete;

    // Asks for count blocks at hand, ready or on their way: those not begun
    // beyond count are called off; one begun or ready stays.
    void order(std::size_t count);
    // Moves the ready blocks to the end of blocks.
    void collect(std::vector<BacklogBlock>& blocks);

    // The blocks ready, and those ready or on their way. Both wait for the
    // lock: not for a log call.
    std::size_t blocksReady();
    std::size_t blocksAtHand();

private:
    void prepare(std::stop_token stop);
    // Behind m_mutex.
    std::size_t countAtHand() const;

    std::mutex m_mutex;
    std::condition_variable_any m_ordered;
    // Behind m_mutex:
    std::vector<BacklogBlock> m_ready;
    std::size_t m_toMake = 0;
    bool m_making = false;
    // Declared last: it starts when the rest is in place and is stopped and
    // joined before the rest goes.
    std::jthread m_thread;
};
