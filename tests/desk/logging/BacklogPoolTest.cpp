// The stream's pool of backlog blocks: a block comes out of the pool empty
// whatever it held when it went in, and the pool keeps no more than its limit.

#include "desk/logging/BacklogPool.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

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

} // namespace
