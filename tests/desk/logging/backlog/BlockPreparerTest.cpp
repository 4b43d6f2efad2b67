// The preparer of backlog blocks: the blocks it makes come out whole and
// empty, as many as ordered, and it ends at once whatever it is doing.

#include "desk/logging/backlog/BlockPreparer.h"

#include "tests/desk/logging/backlog/BoundedWait.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstddef>
#include <vector>

namespace {

using logging_testing::pollUntil;

// Orders until the order is taken: it is dropped when the preparer's thread
// holds the lock at that moment.
void placeOrder(BlockPreparer& preparer, std::size_t count) {
    pollUntil([&] {
        preparer.order(count);
        return preparer.blocksAtHand() >= count;
    });
}

std::vector<BacklogBlock> collectBlocks(BlockPreparer& preparer, std::size_t count) {
    std::vector<BacklogBlock> blocks;
    pollUntil([&] {
        preparer.collect(blocks);
        return blocks.size() >= count;
    });
    return blocks;
}

TEST(BlockPreparerTest, theBlocksOrderedArriveWholeAndEmptyAndNoMoreOfThem) {
    BlockPreparer preparer;
    const QByteArray full(BacklogBlock::BlockSize, 'f');
    for (const std::size_t count : {3u, 1u, 4u}) {
        SCOPED_TRACE(count);
        placeOrder(preparer, count);
        EXPECT_EQ(preparer.blocksAtHand(), count);
        std::vector<BacklogBlock> blocks = collectBlocks(preparer, count);
        ASSERT_EQ(blocks.size(), count);
        EXPECT_EQ(preparer.blocksAtHand(), 0u);
        for (BacklogBlock& block : blocks) {
            ASSERT_TRUE(block.isValid());
            EXPECT_EQ(block.unreadSize(), 0);
            EXPECT_EQ(block.append(full.constData(), full.size()), full.size());
            EXPECT_EQ(QByteArray(block.unread(), block.unreadSize()), full);
        }
    }
}

TEST(BlockPreparerTest, anOrderForNoneCallsOffTheBlocksNotBegun) {
    BlockPreparer preparer;
    placeOrder(preparer, 40);
    // Taken once no block waits to be begun: those at hand are ready or in the making.
    pollUntil([&] {
        preparer.order(0);
        return preparer.blocksAtHand() <= preparer.blocksReady() + 1;
    });
    const std::size_t begun = preparer.blocksAtHand();
    EXPECT_LE(begun, 40u);
    // What was begun is finished; nothing more comes.
    ASSERT_TRUE(pollUntil([&] { return preparer.blocksReady() == preparer.blocksAtHand(); }));
    std::vector<BacklogBlock> blocks;
    preparer.collect(blocks);
    EXPECT_EQ(blocks.size(), begun);
    EXPECT_EQ(preparer.blocksAtHand(), 0u);
}

TEST(BlockPreparerTest, aPreparerEndsWhateverItIsDoing) {
    // Waiting for a first order, waiting once more, making blocks, a long order.
    for (const std::size_t count : {0u, 1u, 4u, 64u}) {
        SCOPED_TRACE(count);
        BlockPreparer preparer;
        preparer.order(count);
        if (count == 1)
            collectBlocks(preparer, 1);
    }
}

} // namespace
