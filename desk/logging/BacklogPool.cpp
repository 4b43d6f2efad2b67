/*
 * Hands out kept blocks last in, first out, and makes a new one only when none is kept.
 */
#include "desk/logging/BacklogPool.h"

#include <utility>

BacklogBlock BacklogPool::take() {
    if (m_kept.empty())
        return BacklogBlock();
    BacklogBlock block = std::move(m_kept.back());
    m_kept.pop_back();
    return block;
}

void BacklogPool::give(BacklogBlock block) {
    if (!block.isValid() || m_kept.size() >= m_maxBlocks)
        return;
    block.clear();
    m_kept.push_back(std::move(block));
}
