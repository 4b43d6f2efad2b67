/*
 * Checks the order, count and links of List, which chains the callers' own nodes through their
 * next pointers. The tests push nodes that live on the stack and then drain the list to compare
 * the order.
 */
#include "linkctl/transport/List.h"

#include <gtest/gtest.h>

#include <vector>

namespace linkctl {
namespace {

// Pops until PopFront gives null, so the list is empty afterwards.
std::vector<ListNode*> drain(List& list) {
    std::vector<ListNode*> order;
    while (ListNode* node = list.PopFront())
        order.push_back(node);
    return order;
}

TEST(ListTest, pushBackKeepsOrderAndPushFrontGoesAhead) {
    ListNode a, b, c;
    List list;
    // Each push returns the count that includes the new node.
    EXPECT_EQ(list.PushBack(&b), 1u);
    EXPECT_EQ(list.PushBack(&c), 2u);
    EXPECT_EQ(list.PushFront(&a), 3u);
    EXPECT_EQ(drain(list), (std::vector<ListNode*>{&a, &b, &c}));
    EXPECT_EQ(list.count(), 0u);
}

TEST(ListTest, aNodePushedToTheFrontOfAnEmptyListIsAlsoItsTail) {
    ListNode a, b;
    List list;
    list.PushFront(&a);
    // Relies on PushFront having set the tail: b must be linked behind a.
    list.PushBack(&b);
    EXPECT_EQ(drain(list), (std::vector<ListNode*>{&a, &b}));
}

TEST(ListTest, poppingTheLastNodeLetsTheNextPushStartAfresh) {
    ListNode a, b, c;
    List list;
    list.PushBack(&a);
    list.PushBack(&b);
    ASSERT_EQ(list.PopFront(), &a);
    ASSERT_EQ(list.PopFront(), &b);
    ASSERT_TRUE(list.isEmpty());

    // A tail left on a popped node would link c behind b and lose it.
    list.PushBack(&c);
    EXPECT_EQ(drain(list), (std::vector<ListNode*>{&c}));
}

TEST(ListTest, pushBackClearsALinkLeftInTheNode) {
    ListNode stale, a;
    // If PushBack kept this link, drain would go on from a to stale.
    a.next = &stale;
    List list;
    list.PushBack(&a);
    EXPECT_EQ(drain(list), (std::vector<ListNode*>{&a}));
}

TEST(ListTest, aNullNodeOrAnEmptyListChangesNothing) {
    ListNode a;
    List list;
    EXPECT_EQ(list.PopFront(), nullptr);
    EXPECT_EQ(list.count(), 0u);
    list.PushBack(&a);
    // A null push returns the unchanged count.
    EXPECT_EQ(list.PushBack(nullptr), 1u);
    EXPECT_EQ(list.PushFront(nullptr), 1u);
    EXPECT_EQ(drain(list), (std::vector<ListNode*>{&a}));
}

} // namespace
} // namespace linkctl
