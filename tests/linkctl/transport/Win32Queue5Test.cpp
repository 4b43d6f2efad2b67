/*
 * Checks what a queue promises its readers and writers: order, waiting at the low mark and at the
 * maximum, reuse of its nodes, ownership of items and release by a close. A closed queue refuses
 * writes but still gives out what it holds above the low mark, so many tests write, close and then
 * drain it. Calls that may wait run on a second thread, and the test waits for their future with a
 * bound. Those tests hold whether or not the second thread is already waiting when the first goes
 * on.
 */
#include "linkctl/transport/Win32Queue5.h"

#include "tests/linkctl/transport/BoundedWait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <thread>
#include <vector>

namespace linkctl {
namespace {

using test::isReadyWithinBound;

// The largest count the type holds, far above what these tests write, so a queue with this maximum
// does not make its writers wait.
constexpr std::uint32_t Unbounded = std::numeric_limits<std::uint32_t>::max();

// The shape of both queues of the link control.
struct IntQueue : Win32Queue5<int> {
    // The first block has 32 nodes and each later one 16; the pool cases below count on these
    // sizes.
    explicit IntQueue(std::uint32_t lowMark = 0, std::uint32_t maximum = Unbounded)
        : Win32Queue5<int>(32, 16, lowMark, maximum) {}
};

// Carries both results of a Read through a future, so that a refused read is not mistaken for an
// item of value 0.
struct ReadResult {
    bool ok = false;
    int item = 0;
};

// The task holds the queue by reference, so the queue must outlive the future. A future from
// std::async also waits for its task when it is destroyed, so a test has to release the read, by a
// write or a close, before it ends.
std::future<ReadResult> readInBackground(IntQueue& queue) {
    return std::async(std::launch::async, [&queue] {
        ReadResult result;
        result.ok = queue.Read(result.item);
        return result;
    });
}

// Call this on a closed queue: an open one does not answer false when it runs dry but waits for
// the next write. Items at or below the low mark stay in the queue.
std::vector<int> readAll(IntQueue& queue) {
    std::vector<int> items;
    int item = 0;
    while (queue.Read(item))
        items.push_back(item);
    return items;
}

TEST(Win32Queue5Test, aNewQueueIsClosed) {
    IntQueue queue;
    int item = 0;
    EXPECT_FALSE(queue.Write(1));
    EXPECT_FALSE(queue.Read(item));
}

TEST(Win32Queue5Test, itemsComeOutInTheOrderTheyWentIn) {
    IntQueue queue;
    queue.Open();
    std::vector<int> written;
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(queue.Write(i));
        written.push_back(i);
    }
    queue.Close();
    EXPECT_EQ(readAll(queue), written);
}

TEST(Win32Queue5Test, aReadOnAnEmptyQueueWaitsForTheNextWrite) {
    IntQueue queue;
    queue.Open();
    auto reader = readInBackground(queue);
    ASSERT_TRUE(queue.Write(7));
    ASSERT_TRUE(isReadyWithinBound(reader));
    const ReadResult result = reader.get();
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.item, 7);
}

TEST(Win32Queue5Test, closeReleasesAWaitingReadWithFalse) {
    IntQueue queue;
    queue.Open();
    auto reader = readInBackground(queue);
    queue.Close();
    ASSERT_TRUE(isReadyWithinBound(reader));
    EXPECT_FALSE(reader.get().ok);
}

TEST(Win32Queue5Test, aClosedQueueGivesOutWhatItHoldsThenFalse) {
    IntQueue queue;
    queue.Open();
    for (int i : {1, 2, 3})
        ASSERT_TRUE(queue.Write(i));
    queue.Close();

    EXPECT_FALSE(queue.Write(4));
    EXPECT_EQ(readAll(queue), (std::vector<int>{1, 2, 3}));
    int item = 0;
    EXPECT_FALSE(queue.Read(item));
}

TEST(Win32Queue5Test, openingAgainAcceptsWritesBehindTheItemsLeft) {
    IntQueue queue;
    queue.Open();
    ASSERT_TRUE(queue.Write(1));
    queue.Close();
    ASSERT_FALSE(queue.Write(2));

    // Opening again keeps the 1 from before the close, while the refused 2 has left no trace, so
    // the drain gives 1 and 3.
    EXPECT_TRUE(queue.Open());
    EXPECT_TRUE(queue.Write(3));
    queue.Close();
    EXPECT_EQ(readAll(queue), (std::vector<int>{1, 3}));
}

TEST(Win32Queue5Test, readsWaitWhileTheQueueHoldsNoMoreThanTheLowMark) {
    IntQueue queue(/*lowMark=*/2);
    queue.Open();
    ASSERT_TRUE(queue.Write(1));
    ASSERT_TRUE(queue.Write(2));
    auto reader = readInBackground(queue);
    // With a low mark of 2 a read is served from three items on. This write brings the count to 3,
    // the read takes the oldest item, and 2 and 3 remain at the mark.
    ASSERT_TRUE(queue.Write(3));
    ASSERT_TRUE(isReadyWithinBound(reader));
    EXPECT_EQ(reader.get().item, 1);

    // Closed, the two items at the low mark stay where they are.
    queue.Close();
    int item = 0;
    EXPECT_FALSE(queue.Read(item));
}

TEST(Win32Queue5Test, aWriteToAFullQueueWaitsForRoom) {
    IntQueue queue(0, /*maximum=*/2);
    queue.Open();
    ASSERT_TRUE(queue.Write(1));
    ASSERT_TRUE(queue.Write(2));
    // The queue is at its maximum with 1 and 2, so this write can finish only after the read below
    // has taken 1; its item then stands behind 2.
    auto writer = std::async(std::launch::async, [&queue] { return queue.Write(3); });

    int item = 0;
    ASSERT_TRUE(queue.Read(item));
    EXPECT_EQ(item, 1);
    ASSERT_TRUE(isReadyWithinBound(writer));
    EXPECT_TRUE(writer.get());
    queue.Close();
    EXPECT_EQ(readAll(queue), (std::vector<int>{2, 3}));
}

TEST(Win32Queue5Test, closeReleasesAWaitingWriteWithFalse) {
    IntQueue queue(0, /*maximum=*/1);
    queue.Open();
    ASSERT_TRUE(queue.Write(1));
    auto writer = std::async(std::launch::async, [&queue] { return queue.Write(2); });
    // The close has to come before the read. The other way round, the writer could find the free
    // place and have its item accepted.
    queue.Close();
    // The room this read makes comes too late: the queue is closed.
    int item = 0;
    ASSERT_TRUE(queue.Read(item));
    EXPECT_EQ(item, 1);
    ASSERT_TRUE(isReadyWithinBound(writer));
    EXPECT_FALSE(writer.get());
    EXPECT_FALSE(queue.Read(item));
}

// The writers that may not wait: the desk's thread with a request gives up
// on a full queue, the control's own error reports go in whatever it holds.
TEST(Win32Queue5Test, writersThatMayNotWaitGiveUpOnAFullQueueOrGoBeyondItsMaximum) {
    using Outcome = IntQueue::WriteOutcome;
    IntQueue queue(0, /*maximum=*/2);
    EXPECT_EQ(queue.TryWrite(1), Outcome::Closed);
    EXPECT_FALSE(queue.WriteBeyondMaximum(1));

    queue.Open();
    EXPECT_EQ(queue.TryWrite(1), Outcome::Queued);
    EXPECT_EQ(queue.TryWrite(2), Outcome::Queued);
    EXPECT_EQ(queue.TryWrite(3), Outcome::Full);
    // These two go in although the queue is full, so it now holds 1, 2, 4 and 5, twice its
    // maximum. The refused 3 is not among them.
    EXPECT_TRUE(queue.WriteBeyondMaximum(4));
    EXPECT_TRUE(queue.WriteBeyondMaximum(5));
    EXPECT_EQ(queue.TryWrite(6), Outcome::Full);

    // Room again only once the queue is below its maximum.
    int item = 0;
    // Two reads take 1 and 2 and leave 4 and 5. That is exactly the maximum, so the 7 is still
    // refused; only the third read, which leaves the 5 alone, makes a place for the 8.
    ASSERT_TRUE(queue.Read(item));
    ASSERT_TRUE(queue.Read(item));
    EXPECT_EQ(queue.TryWrite(7), Outcome::Full);
    ASSERT_TRUE(queue.Read(item));
    EXPECT_EQ(queue.TryWrite(8), Outcome::Queued);

    queue.Close();
    EXPECT_EQ(queue.TryWrite(9), Outcome::Closed);
    EXPECT_FALSE(queue.WriteBeyondMaximum(9));
    EXPECT_EQ(readAll(queue), (std::vector<int>{5, 8}));
}

TEST(Win32Queue5Test, theRoomSignalFollowsTheMaximumAndStaysOnOnceClosed) {
    IntQueue queue(0, /*maximum=*/2);
    // A wait of 0 only asks for the present state. It does not use the signal up, so asking twice
    // gives the same answer.
    auto hasRoom = [&queue] {
        return queue.roomSignal().wait(0) == win32::WaitResult::Signaled;
    };
    queue.Open();
    EXPECT_TRUE(hasRoom());
    ASSERT_TRUE(queue.Write(1));
    EXPECT_TRUE(hasRoom());
    ASSERT_TRUE(queue.Write(2));
    EXPECT_FALSE(hasRoom());
    ASSERT_TRUE(queue.WriteBeyondMaximum(3));
    EXPECT_FALSE(hasRoom());

    // A writer waiting on it wakes when a read makes room.
    auto waiter =
        std::async(std::launch::async, [&queue] { return queue.roomSignal().wait(INFINITE); });
    int item = 0;
    // Three items are held here. The first read leaves two, which is still the maximum, and the
    // second leaves one, which turns the signal on.
    ASSERT_TRUE(queue.TryRead(item));
    EXPECT_FALSE(hasRoom());
    ASSERT_TRUE(queue.TryRead(item));
    ASSERT_TRUE(isReadyWithinBound(waiter));
    EXPECT_EQ(waiter.get(), win32::WaitResult::Signaled);
    EXPECT_TRUE(hasRoom()); // waiting took nothing

    // Fills the queue again, with 3 and 4, so that the signal is off and the close is what turns
    // it on. A thread that waits for room is thus let go by a close as well.
    ASSERT_TRUE(queue.Write(4));
    ASSERT_FALSE(hasRoom());
    queue.Close();
    EXPECT_TRUE(hasRoom());
    ASSERT_TRUE(queue.TryRead(item));
    ASSERT_TRUE(queue.TryRead(item));
    EXPECT_FALSE(queue.TryRead(item));
    EXPECT_TRUE(hasRoom());
}

TEST(Win32Queue5Test, tryReadNeverWaits) {
    IntQueue queue(/*lowMark=*/1);
    int item = 0;
    EXPECT_FALSE(queue.TryRead(item));
    queue.Open();
    EXPECT_FALSE(queue.TryRead(item));
    ASSERT_TRUE(queue.Write(1));
    EXPECT_FALSE(queue.TryRead(item)); // at the low mark
    ASSERT_TRUE(queue.Write(2));
    EXPECT_TRUE(queue.TryRead(item));
    EXPECT_EQ(item, 1);
}

// The blocks expected after a number of writes without a read. The first block exists before the
// first write and covers 32 items, then each 16 more need another: 48 items fill two blocks, the
// 49th needs a third, and the 65th, after 32 + 16 + 16 = 64, a fourth.
struct PoolCase {
    int itemsWritten;
    std::size_t blocks;
};

// GoogleTest finds this overload through the argument's namespace and uses it to show the
// parameter in words instead of raw bytes.
void PrintTo(const PoolCase& c, std::ostream* out) {
    *out << c.itemsWritten << " items in " << c.blocks << " blocks";
}

class Win32Queue5PoolTest : public ::testing::TestWithParam<PoolCase> {};

TEST_P(Win32Queue5PoolTest, thePoolGrowsByABlockOfSixteenWhenItRunsOut) {
    IntQueue queue;
    queue.Open();
    for (int i = 0; i < GetParam().itemsWritten; ++i)
        ASSERT_TRUE(queue.Write(i));
    EXPECT_EQ(queue.nodeBlockCount(), GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(Win32Queue5Test, Win32Queue5PoolTest,
                         ::testing::Values(PoolCase{0, 1}, PoolCase{32, 1}, PoolCase{33, 2},
                                           PoolCase{48, 2}, PoolCase{49, 3}, PoolCase{65, 4}));

TEST(Win32Queue5Test, nodesGivenBackByReadsAreUsedBeforeThePoolGrows) {
    IntQueue queue;
    queue.Open();
    int item = 0;
    // The rounds write 96 items in all, but no more than 32 are held at a time. If reads did not
    // give their nodes back, the first write of the second round would already need a new block.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 32; ++i)
            ASSERT_TRUE(queue.Write(i));
        for (int i = 0; i < 32; ++i)
            ASSERT_TRUE(queue.Read(item));
    }
    EXPECT_EQ(queue.nodeBlockCount(), 1u);
}

// Counts its instances, to see who deletes an owned item.
struct Counted {
    // The counter is kept by reference, so it must be declared before whatever owns an instance
    // and be destroyed after it.
    explicit Counted(std::atomic<int>& alive)
        : alive(alive) {
        ++alive;
    }
    ~Counted() { --alive; }
    std::atomic<int>& alive;
};

TEST(Win32Queue5Test, aQueueOfOwnersDeletesRefusedAndLeftoverItems) {
    std::atomic<int> alive{0};
    std::unique_ptr<Counted> taken;
    {
        // With two nodes at first and one more per block, the third write below also passes an
        // owner through a pool that has to grow.
        Win32Queue5<std::unique_ptr<Counted>> queue(2, 1, 0, Unbounded);
        // The refused item is gone by the end of this statement: a failed write does not hand the
        // pointer back to its caller.
        EXPECT_FALSE(queue.Write(std::make_unique<Counted>(alive)));
        EXPECT_EQ(alive, 0);

        queue.Open();
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(queue.Write(std::make_unique<Counted>(alive)));
        ASSERT_TRUE(queue.Read(taken));
        // Reading moves the ownership out without deleting: one instance is now in taken and two
        // are still queued.
        EXPECT_EQ(alive, 3);
    }
    // The queue was destroyed with two items inside and deleted them; the one in taken lives on.
    EXPECT_EQ(alive, 1);
}

TEST(Win32Queue5Test, closeWakesEveryWaitingReader) {
    constexpr int Readers = 4;
    constexpr int ItemsLeft = 2;
    // Many rounds, so that a close that races with the readers' own passes is met.
    for (int round = 0; round < 50; ++round) {
        IntQueue queue;
        queue.Open();
        std::vector<std::future<ReadResult>> readers;
        for (int i = 0; i < Readers; ++i)
            readers.push_back(readInBackground(queue));
        for (int i = 0; i < ItemsLeft; ++i)
            ASSERT_TRUE(queue.Write(100 + i));
        // Two of the four readers get an item and the other two must be released empty-handed,
        // whether they were already waiting or had yet to call Read.
        queue.Close();

        std::multiset<int> got;
        int stillWaiting = 0;
        // One deadline for all readers, so that a round with several stuck ones takes the bound
        // once and not once for each.
        const auto deadline = std::chrono::steady_clock::now() + test::WaitBound;
        for (auto& reader : readers) {
            if (reader.wait_until(deadline) != std::future_status::ready) {
                ++stillWaiting;
                continue;
            }
            const ReadResult result = reader.get();
            if (result.ok)
                got.insert(result.item);
        }
        if (stillWaiting > 0) {
            // Release the readers that the close missed, so that the test ends.
            queue.Open();
            // Each stuck reader needs an item of its own. Without it, the destructor of its future
            // would go on waiting after the assertion below has left the test.
            for (int i = 0; i < stillWaiting; ++i)
                queue.Write(-1);
        }
        ASSERT_EQ(stillWaiting, 0) << "round " << round;
        EXPECT_EQ(got, (std::multiset<int>{100, 101})) << "round " << round;
    }
}

// Several writers and readers on one queue, and a thread that closes it while
// they work. Every accepted item comes out exactly once, each reader sees each
// writer's items in the order written, and the close releases every thread.
class Win32Queue5ContentionTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(Win32Queue5ContentionTest, noItemIsLostOrDuplicatedAndCloseReleasesEveryone) {
    constexpr int Writers = 4;
    constexpr int Readers = 3;
    constexpr int ItemsPerWriter = 4000;
    // Half of the 16000 items, so the close comes while there is still work left for the readers.
    constexpr int ReadsBeforeClose = Writers * ItemsPerWriter / 2;
    // Puts the writer above the low 16 bits and the sequence in them, which works because
    // sequences stay below 4000. Writer 3 with sequence 5 gives 196608 + 5 = 196613, and the shift
    // and mask further down give back 3 and 5.
    const auto itemOf = [](int writer, int sequence) {
        return writer << 16 | sequence;
    };

    IntQueue queue(0, GetParam());
    queue.Open();

    std::mutex progressLock;
    std::condition_variable progressChanged;
    int readsSoFar = 0;

    std::vector<std::future<int>> writers; // each gives how many writes were accepted
    for (int w = 0; w < Writers; ++w) {
        // The writer's number is captured by value, because the loop changes w while the thread
        // runs.
        writers.push_back(std::async(std::launch::async, [&, w] {
            int accepted = 0;
            // The count of accepted writes is also the next sequence. As the loop ends at the
            // first refusal, a writer's accepted items are exactly 0 up to its count, which is how
            // they are rebuilt for the comparison at the end.
            while (accepted < ItemsPerWriter && queue.Write(itemOf(w, accepted)))
                ++accepted;
            return accepted;
        }));
    }
    std::vector<std::future<std::vector<int>>> readers;
    for (int r = 0; r < Readers; ++r) {
        readers.push_back(std::async(std::launch::async, [&] {
            std::vector<int> items;
            int item = 0;
            while (queue.Read(item)) {
                items.push_back(item);
                {
                    // Counted under the lock that the closer's condition is checked with, so the
                    // closer cannot miss the change between its check and its sleep.
                    std::lock_guard guard(progressLock);
                    ++readsSoFar;
                }
                progressChanged.notify_all();
            }
            return items;
        }));
    }
    auto closer = std::async(std::launch::async, [&] {
        std::unique_lock guard(progressLock);
        // The bound lets the closer go on to close the queue even when the reads stall, which
        // releases the other threads; the result then tells that the count was not reached.
        const bool reached = progressChanged.wait_for(
            guard, test::WaitBound, [&] { return readsSoFar >= ReadsBeforeClose; });
        // Unlocked before the close, so that readers can go on counting while it runs.
        guard.unlock();
        queue.Close();
        return reached;
    });

    // The closer is waited for first, since the readers end only once the queue is closed.
    ASSERT_TRUE(isReadyWithinBound(closer));
    EXPECT_TRUE(closer.get());
    std::map<int, int> acceptedByWriter;
    for (int w = 0; w < Writers; ++w) {
        ASSERT_TRUE(isReadyWithinBound(writers[w]));
        acceptedByWriter[w] = writers[w].get();
    }
    std::multiset<int> readItems;
    for (auto& reader : readers) {
        ASSERT_TRUE(isReadyWithinBound(reader));
        // Started anew for each reader: the order holds within what one reader took, while nothing
        // is known about how two readers' items interleave.
        std::map<int, int> lastSequence;
        for (int item : reader.get()) {
            readItems.insert(item);
            const int writer = item >> 16;
            const int sequence = item & 0xFFFF;
            // Gives fresh for the first item of a writer; otherwise the entry keeps the earlier
            // sequence to compare with. Gaps are allowed, as other readers take items in between,
            // so the sequence only has to rise.
            auto [last, fresh] = lastSequence.try_emplace(writer, sequence);
            if (!fresh) {
                EXPECT_LT(last->second, sequence) << "writer " << writer;
                last->second = sequence;
            }
        }
    }

    // A write that raced with the close may have queued its item after the
    // readers saw the queue drained; it is still there, not lost.
    for (int item : readAll(queue))
        readItems.insert(item);

    // As multisets, the two sides differ both when an item is missing and when one was given out
    // twice.
    std::multiset<int> acceptedItems;
    for (auto [writer, accepted] : acceptedByWriter) {
        for (int s = 0; s < accepted; ++s)
            acceptedItems.insert(itemOf(writer, s));
    }
    EXPECT_EQ(readItems, acceptedItems);
}

// The maximum of four is far below what the writers offer, so this case brings in writers that
// wait for room, and the close has to release them too.
INSTANTIATE_TEST_SUITE_P(Win32Queue5Test, Win32Queue5ContentionTest,
                         ::testing::Values(Unbounded, 4u), [](const auto& info) {
                             // Names for the cases, made of letters only, since GoogleTest does
                             // not accept spaces or punctuation there.
                             return info.param == Unbounded ? "unbounded" : "maximumFour";
                         });

} // namespace
} // namespace linkctl
