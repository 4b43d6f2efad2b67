/*
 * Lends blocks to backlogs and takes them back, preferring a kept block to new memory. Taking and
 * preparing both collect the finished blocks first, so the next order counts them.
 */
#include "desk/logging/backlog/BacklogPool.h"

#include <algorithm>
#include <utility>

BacklogBlock BacklogPool::take() {
    m_preparer.collect(m_kept);
    BacklogBlock block = m_kept.empty() ? BacklogBlock() : takeKept();
    if (block.isValid())
        ++m_inUse;
    orderAhead();
    return block;
}

void BacklogPool::prepare() {
    m_preparer.collect(m_kept);
    orderAhead();
}

void BacklogPool::orderAhead() {
    // BlocksAhead at hand, kept or on their way, for a backlog that grows on.
    const std::size_t held = m_inUse + m_kept.size();
    // The test on held also keeps the unsigned subtraction from wrapping. With 1 kept, 10 in use
    // and a maximum of 12, min(3, 1) orders one block.
    const bool growing = m_kept.size() < BlocksAhead && held < m_maxBlocks;
    m_preparer.order(growing ? std::min(BlocksAhead - m_kept.size(), m_maxBlocks - held) : 0);
}

BacklogBlock BacklogPool::takeKept() {
    BacklogBlock block = std::move(m_kept.back());
    m_kept.pop_back();
    return block;
}

void BacklogPool::give(BacklogBlock block) {
    if (!block.isValid())
        return;
    if (m_inUse > 0)
        --m_inUse;
    if (m_kept.size() >= m_maxBlocks)
        return;
    block.clear();
    m_kept.push_back(std::move(block));
}
