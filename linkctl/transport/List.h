#pragma once

// An intrusive singly linked list of nodes, oldest at the head. It owns nothing:
// the nodes live in the blocks of the queue that links them (Win32Queue5).
//
// Thread contract: none of its own; the queue's lock guards every list.

#include <cstdint>

namespace linkctl {

struct ListNode {
    ListNode* next = nullptr;
};

class List {
public:
    // Both return the new count; a null node changes nothing.
    std::uint32_t PushFront(ListNode* node);
    std::uint32_t PushBack(ListNode* node);
    // The head node, or null when the list is empty.
    ListNode* PopFront();

    std::uint32_t count() const { return m_count; }
    bool isEmpty() const { return m_head == nullptr; }

private:
    ListNode* m_head = nullptr;
    ListNode* m_tail = nullptr;
    std::uint32_t m_count = 0;
};

} // namespace linkctl
