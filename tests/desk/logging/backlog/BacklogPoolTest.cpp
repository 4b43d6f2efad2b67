// The stream's pool of backlog blocks: a block comes out of the pool empty
// whatever it held when it went in, the pool keeps no more than its limit, and
// a backlog that grows past the kept blocks takes blocks made ahead, never so
// many that the blocks in use, kept and made ahead pass the limit.

#include "desk/logging/backlog/BacklogPool.h"

#include "tests/desk/logging/backlog/BoundedWait.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <vector>

namespace {

using logging_testing::pollUntil;

// Until the blocks ordered ahead are all made.
bool waitForBlocksAhead(BacklogPool& pool) {
    return pollUntil([&] { return pool.blocksReady() == pool.blocksAhead(); });
}

// Until the pool has its blocks ahead kept or ordered: an order is dropped
// when the preparer's thread holds its lock at that moment, and the pool's
// next call orders again.
bool waitForOrderTaken(BacklogPool& pool) {
    return pollUntil([&] {
        pool.prepare();
        return pool.keptBlocks() + pool.blocksAhead() == BacklogPool::BlocksAhead;
    });
}

TEST(BacklogPoolTest, aBlockGivenBackWithBytesUnreadComesOutEmptyForTheNextClient) {
    BacklogPool pool(1);
    BacklogBlock block = pool.take();
    ASSERT_TRUE(block.isValid());
    const QByteArray bytes(1000, 'u');
    ASSERT_EQ(block.append(bytes.constData(), bytes.size()), bytes.size());
    block.markRead(10);
    pool.give(std::move(block));

    const BacklogBlock again = pool.take();
    ASSERT_TRUE(again.isValid());
    EXPECT_EQ(again.unreadSize(), 0);
    EXPECT_EQ(again.room(), BacklogBlock::BlockSize);
}

TEST(BacklogPoolTest, thePoolKeepsNoMoreBlocksThanItsLimit) {
    BacklogPool pool(2);
    for (int i = 0; i < 5; ++i)
        pool.give(BacklogBlock());
    EXPECT_EQ(pool.keptBlocks(), 2u);
    BacklogBlock taken = pool.take();
    EXPECT_EQ(pool.keptBlocks(), 1u);
    pool.give(std::move(taken));
    EXPECT_EQ(pool.keptBlocks(), 2u);
}

TEST(BacklogPoolTest, aBacklogThatGrowsPastTheKeptBlocksTakesBlocksMadeAhead) {
    BacklogPool pool(64);
    const BacklogBlock first = pool.take();
    ASSERT_TRUE(first.isValid());
    ASSERT_TRUE(waitForOrderTaken(pool));
    ASSERT_TRUE(waitForBlocksAhead(pool));

    const BacklogBlock second = pool.take();
    ASSERT_TRUE(second.isValid());
    EXPECT_EQ(second.room(), BacklogBlock::BlockSize);
    // The others made ahead are kept now, and more are on their way.
    EXPECT_EQ(pool.keptBlocks(), BacklogPool::BlocksAhead - 1);
    EXPECT_TRUE(waitForOrderTaken(pool));
}

TEST(BacklogPoolTest, aBacklogAboutToBeginHasItsFirstBlocksMadeAhead) {
    BacklogPool pool(64);
    ASSERT_TRUE(waitForOrderTaken(pool));
    ASSERT_TRUE(waitForBlocksAhead(pool));

    const BacklogBlock first = pool.take();
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(pool.keptBlocks(), BacklogPool::BlocksAhead - 1);
}

TEST(BacklogPoolTest, theBlocksInUseKeptAndMadeAheadStayWithinTheLimit) {
    for (const std::size_t limit : {1u, 2u, 5u, 64u}) {
        SCOPED_TRACE(limit);
        BacklogPool pool(limit);
        std::vector<BacklogBlock> inUse;
        while (inUse.size() < limit) {
            inUse.push_back(pool.take());
            ASSERT_TRUE(inUse.back().isValid());
            EXPECT_LE(inUse.size() + pool.keptBlocks() + pool.blocksAhead(), limit);
            ASSERT_TRUE(waitForBlocksAhead(pool));
        }
        for (BacklogBlock& block : inUse)
            pool.give(std::move(block));
        EXPECT_EQ(pool.keptBlocks(), limit);
        // Kept blocks are enough: the next client takes them and nothing is made.
        pool.prepare();
        EXPECT_EQ(pool.blocksAhead(), 0u);
        const BacklogBlock again = pool.take();
        EXPECT_TRUE(again.isValid());
        EXPECT_EQ(pool.blocksAhead(), 0u);
    }
}

} // namespace
