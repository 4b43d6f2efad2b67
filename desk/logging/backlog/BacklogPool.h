#pragma once

// The blocks of the stream's backlogs that are not in use, kept for the next
// client that falls behind, up to a number given (the stream keeps one full
// backlog). A client cut off with its backlog full used to free megabytes in
// thousands of lines in the log call that cut it, and the system taking the
// memory back held the desk's thread for milliseconds; giving the memory back
// later, in pieces or on another thread, costs as much or more on a busy
// machine, since every change to the process's mappings waits for the others.
// Keeping it costs at most one backlog of memory, once a client has stalled.
//
// New memory is first touched on the preparer's thread (BlockPreparer): when a
// backlog is about to begin and while it grows beyond the kept blocks, a few
// blocks are made ahead of need, never so many that the blocks in use, kept
// and made ahead pass the number given (but for one in the making when a
// backlog reaches the number).
//
// Lifetime: owned by the stream, outlives its connections. Thread: the GUI
// thread; the destructor waits for the preparer's block in the making.

#include "desk/logging/backlog/BacklogBlock.h"
#include "desk/logging/backlog/BlockPreparer.h"

#include <cstddef>
#include <vector>

class BacklogPool {
public:
    // The blocks made ahead of need: a few, enough for the lines of the
    // moments in which the preparer's thread waits for a processor.
    static constexpr std::size_t BlocksAhead = 4;

    explicit BacklogPool(std::size_t maxBlocks)
        : m_maxBlocks(maxBlocks) {}

    // A kept block, one made ahead, or a new one (invalid when there is no memory).
    BacklogBlock take();
    // Has blocks made ahead for a backlog about to begin, unless enough are kept.
    void prepare();
    // Keeps the block, emptied, while fewer than maxBlocks are kept.
    void give(BacklogBlock block);
    std::size_t keptBlocks() const { return m_kept.size(); }
    // The blocks made ahead and not taken yet, and those on their way as well.
    // Both wait for the preparer's lock: not for a log call.
    std::size_t blocksReady() { return m_preparer.blocksReady(); }
    std::size_t blocksAhead() { return m_preparer.blocksAtHand(); }

private:
    BacklogBlock takeKept();
    void orderAhead();

    std::size_t m_maxBlocks;
    std::vector<BacklogBlock> m_kept;
    // The pool's blocks out in backlogs (a block that did not come from the
    // pool is not counted).
    std::size_t m_inUse = 0;
    BlockPreparer m_preparer;
};
