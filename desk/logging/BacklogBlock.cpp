#include "desk/logging/BacklogBlock.h"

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

qsizetype BacklogBlock::append(const char* data, qsizetype size) {
    if (!m_data)
        return 0;
    const qsizetype count = std::min(size, BlockSize - m_written);
    std::memcpy(m_data.get() + m_written, data, static_cast<std::size_t>(count));
    m_written += count;
    return count;
}
