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
// Lifetime: owned by the stream, outlives its connections. Thread: the GUI thread.

#include "desk/logging/BacklogBlock.h"

#include <vector>

class BacklogPool {
public:
    explicit BacklogPool(std::size_t maxBlocks)
        : m_maxBlocks(maxBlocks) {}

    // A kept block, or a new one (invalid when there is no memory).
    BacklogBlock take();
    // Keeps the block, emptied, while fewer than maxBlocks are kept.
    void give(BacklogBlock block);
    std::size_t keptBlocks() const { return m_kept.size(); }

private:
    std::size_t m_maxBlocks;
    std::vector<BacklogBlock> m_kept;
};
