#include "desk/logging/backlog/BacklogBlock.h"

#include <algorithm>
#include <cstring>
#include <new>

BacklogBlock::BacklogBlock() {
    try {
        m_data = std::make_unique_for_overwrite<char[]>(BlockSize);
    } catch (const std::bad_alloc&) {
        // No memory: the block stays invalid and the stream cuts its client off.
    }
}

void BacklogBlock::touchPages() {
    if (!m_data)
        return;
    // The smallest page there is: a larger one is only written more than once.
    constexpr qsizetype PageSize = 4096;
    // Volatile: bytes written and never read before the next write are still written.
    volatile char* bytes = m_data.get();
    for (qsizetype at = 0; at < BlockSize; at += PageSize)
        bytes[at] = 0;
    // The block need not start on a page: its last page may be one more.
    bytes[BlockSize - 1] = 0;
}

qsizetype BacklogBlock::append(const char* data, qsizetype size) {
    if (!m_data)
        return 0;
    const qsizetype count = std::min(size, BlockSize - m_written);
    std::memcpy(m_data.get() + m_written, data, static_cast<std::size_t>(count));
    m_written += count;
    return count;
}
