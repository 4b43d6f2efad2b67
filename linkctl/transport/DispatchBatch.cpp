/*
 * Keeps messages in a fixed array split by two indexes: slots below m_raised are done, those from
 * there up to m_count still wait. Both ways of filling first drop the done ones, then append, so
 * the order stays oldest first.
 */
#include "linkctl/transport/DispatchBatch.h"

#include "linkctl/transport/DispatchQueue.h"

#include <algorithm>
#include <utility>

namespace linkctl {

void DispatchBatch::deleteRaised() {
    for (std::size_t i = 0; i < m_raised; ++i)
        m_messages[i].reset();
    // With 5 messages held and 2 raised, slots 2 to 4 move to 0 to 2 and m_count becomes 3.
    std::move(m_messages.begin() + static_cast<std::ptrdiff_t>(m_raised),
              m_messages.begin() + static_cast<std::ptrdiff_t>(m_count), m_messages.begin());
    m_count -= m_raised;
    m_raised = 0;
}

bool DispatchBatch::refill(DispatchQueue& queue) {
    deleteRaised();
    if (m_count == 0) {
        std::unique_ptr<CMsg2> first = queue.Read();
        if (!first)
            return false;
        m_messages[m_count++] = std::move(first);
    }
    return takeWaiting(queue);
}

bool DispatchBatch::takeWaiting(DispatchQueue& queue) {
    deleteRaised();
    while (m_count < MaxMessages) {
        std::unique_ptr<CMsg2> waiting = queue.ReadIfWaiting();
        if (!waiting)
            break;
        m_messages[m_count++] = std::move(waiting);
    }
    return m_count > 0;
}

CMsg2* DispatchBatch::next() const {
    return m_raised < m_count ? m_messages[m_raised].get() : nullptr;
}

void DispatchBatch::markRaised() {
    if (m_raised < m_count)
        ++m_raised;
}

} // namespace linkctl
