#include "desk/logging/backlog/BlockPreparer.h"

#include <system_error>
#include <utility>

BlockPreparer::BlockPreparer() {
    try {
        m_thread = std::jthread([this](std::stop_token stop) { prepare(std::move(stop)); });
    } catch (const std::system_error&) {
        // No thread to be had: the desk's thread makes every block itself.
    }
}

void BlockPreparer::order(std::size_t count) {
    if (!m_thread.joinable())
        return;
    {
        const std::unique_lock lock(m_mutex, std::try_to_lock);
        if (!lock.owns_lock())
            return;
        const std::size_t begun = m_ready.size() + (m_making ? 1 : 0);
        const std::size_t toMake = count > begun ? count - begun : 0;
        const bool more = toMake > m_toMake;
        m_toMake = toMake;
        if (!more)
            return;
    }
    m_ordered.notify_one();
}

void BlockPreparer::collect(std::vector<BacklogBlock>& blocks) {
    const std::unique_lock lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    for (BacklogBlock& block : m_ready)
        blocks.push_back(std::move(block));
    m_ready.clear();
}

std::size_t BlockPreparer::blocksReady() {
    const std::lock_guard lock(m_mutex);
    return m_ready.size();
}

std::size_t BlockPreparer::blocksAtHand() {
    const std::lock_guard lock(m_mutex);
    return countAtHand();
}

std::size_t BlockPreparer::countAtHand() const {
    return m_ready.size() + m_toMake + (m_making ? 1 : 0);
}

void BlockPreparer::prepare(std::stop_token stop) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        // The wait answers its condition even when asked to stop: the blocks
        // still ordered are not made then.
        m_ordered.wait(lock, stop, [this] { return m_toMake > 0; });
        if (stop.stop_requested())
            return;
        --m_toMake;
        m_making = true;
        lock.unlock();
        BacklogBlock block;
        block.touchPages();
        lock.lock();
        m_making = false;
        if (!block.isValid()) {
            // No memory: the desk's thread finds out for itself when it needs a block.
            m_toMake = 0;
            continue;
        }
        m_ready.push_back(std::move(block));
    }
}
