/*
 * Links nodes through their own next pointers; head and tail are both null when the list is empty.
 */
#include "linkctl/transport/List.h"

namespace linkctl {

std::uint32_t List::PushFront(ListNode* node) {
    if (!node)
        return m_count;
    node->next = m_head;
    m_head = node;
    if (!m_tail)
        m_tail = node;
    return ++m_count;
}

std::uint32_t List::PushBack(ListNode* node) {
    if (!node)
        return m_count;
    // PopFront leaves the old link in a node.
    node->next = nullptr;
    if (m_tail)
        m_tail->next = node;
    else
        m_head = node;
    m_tail = node;
    return ++m_count;
}

ListNode* List::PopFront() {
    ListNode* node = m_head;
    if (!node)
        return nullptr;
    m_head = node->next;
    // Otherwise PushBack would append to the removed node.
    if (node == m_tail)
        m_tail = nullptr;
    if (m_count > 0)
        --m_count;
    return node;
}

} // namespace linkctl
