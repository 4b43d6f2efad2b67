#include "linkctl/transport/DispatchQueue.h"

#include "linkctl/transport/DispatchBatch.h"

#include "linkctl/message/CMsg2.h"
#include "linkctl/trace/TraceLogToFile.h"
#include "platform/win32/DebugOutput.h"
#include "tests/linkctl/transport/BoundedWait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <mutex>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace linkctl {
namespace {

// A message that says when it is deleted.
class WatchedMessage : public CMsg2 {
public:
    explicit WatchedMessage(bool& deleted)
        : m_deleted(deleted) {}
    ~WatchedMessage() override { m_deleted = true; }

private:
    bool& m_deleted;
};

std::unique_ptr<CMsg2> messageWithId(int id) {
    auto message = std::make_unique<CMsg2>();
    message->SetId(id);
    return message;
}

// Keeps the lines that the process's queue traces, through the debugger output.
class DispatchQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        win32::setDebugOutputSink([this](std::string_view text) {
            std::lock_guard guard(m_linesLock);
            m_lines.emplace_back(text);
        });
        TraceLogToFile::Instance().SetDebugOutput(true);
    }
    void TearDown() override {
        TraceLogToFile::Instance().SetDebugOutput(false);
        win32::setDebugOutputSink({});
    }

    std::vector<std::string> takeLines() {
        std::lock_guard guard(m_linesLock);
        return std::exchange(m_lines, {});
    }

    DispatchQueue& m_queue = DispatchQueue::Instance();

private:
    std::mutex m_linesLock;
    std::vector<std::string> m_lines;
};

using Lines = std::vector<std::string>;

// First in this file: it needs a queue that has never been opened.
TEST_F(DispatchQueueTest, aMessageWrittenBeforeTheFirstOpenIsRefusedAndDeleted) {
    bool deleted = false;
    EXPECT_FALSE(m_queue.Write(std::make_unique<WatchedMessage>(deleted)));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(takeLines(), Lines{"DQ: Write failed!\n"});
}

TEST_F(DispatchQueueTest, aClosedQueueGivesOutWhatItHoldsThenNothing) {
    EXPECT_TRUE(m_queue.Open());
    for (int id : {1, 2, 3})
        ASSERT_TRUE(m_queue.Write(messageWithId(id)));
    m_queue.Close();
    bool deleted = false;
    EXPECT_FALSE(m_queue.Write(std::make_unique<WatchedMessage>(deleted)));
    EXPECT_TRUE(deleted);

    for (int id : {1, 2, 3}) {
        const std::unique_ptr<CMsg2> message = m_queue.Read();
        ASSERT_TRUE(message);
        EXPECT_EQ(message->GetId(), id);
    }
    EXPECT_EQ(m_queue.Read(), nullptr);
    EXPECT_EQ(takeLines(),
              (Lines{"DQ: Open OK\n", "DQ: Close\n", "DQ: Write failed!\n", "DQ: Read failed!\n"}));
}

TEST_F(DispatchQueueTest, eachOpenServesANewDispatchThread) {
    // The read thread and a write thread write while the dispatch thread reads;
    // the desk's thread closes the queue, and the dispatch thread ends.
    constexpr int MessagesPerWriter = 200;
    for (int session = 0; session < 3; ++session) {
        ASSERT_TRUE(m_queue.Open());
        auto dispatcher = std::async(std::launch::async, [this] {
            std::vector<int> ids;
            while (const std::unique_ptr<CMsg2> message = m_queue.Read())
                ids.push_back(message->GetId());
            return ids;
        });
        std::vector<std::future<void>> writers;
        for (int w = 0; w < 2; ++w) {
            writers.push_back(std::async(std::launch::async, [this, w] {
                for (int i = 0; i < MessagesPerWriter; ++i)
                    m_queue.Write(messageWithId(w * MessagesPerWriter + i));
            }));
        }
        for (auto& writer : writers)
            ASSERT_TRUE(test::isReadyWithinBound(writer));
        m_queue.Close();

        ASSERT_TRUE(test::isReadyWithinBound(dispatcher));
        std::vector<int> ids = dispatcher.get();
        std::sort(ids.begin(), ids.end());
        std::vector<int> expected(2 * MessagesPerWriter);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(ids, expected) << "session " << session;
    }
}

// Nothing written to the queue waits or is lost for lack of room: the
// maximum only tells the read thread to stop reading.
TEST_F(DispatchQueueTest, writesGoBeyondTheMaximumWhichOnlyClearsTheRoomSignal) {
    auto hasRoom = [this] {
        return m_queue.roomSignal().wait(0) == win32::WaitResult::Signaled;
    };
    ASSERT_TRUE(m_queue.Open());
    for (std::uint32_t i = 0; i + 1 < DispatchQueue::MaxQueuedMessages; ++i)
        ASSERT_TRUE(m_queue.Write(messageWithId(static_cast<int>(i))));
    EXPECT_TRUE(hasRoom());
    ASSERT_TRUE(m_queue.Write(messageWithId(-1)));
    EXPECT_FALSE(hasRoom());
    for (int id : {-2, -3})
        EXPECT_TRUE(m_queue.Write(messageWithId(id)));
    for (int taken = 0; taken < 3; ++taken)
        ASSERT_TRUE(m_queue.Read());
    EXPECT_TRUE(hasRoom());
    m_queue.Close();
    m_queue.Discard();
}

// A closing control frees what the desk has not taken, at once and without
// handing any of it out; the queue then ends the dispatch thread.
TEST_F(DispatchQueueTest, discardDeletesEveryMessageLeftWithoutHandingItOut) {
    ASSERT_TRUE(m_queue.Open());
    bool deleted[3] = {};
    for (bool& watch : deleted)
        ASSERT_TRUE(m_queue.Write(std::make_unique<WatchedMessage>(watch)));
    takeLines();
    m_queue.Close();
    m_queue.Discard();
    EXPECT_EQ(std::count(std::begin(deleted), std::end(deleted), true), 3);
    EXPECT_EQ(m_queue.Read(), nullptr);
    EXPECT_EQ(takeLines(), (Lines{"DQ: Close\n", "DQ: Discard 3\n", "DQ: Read failed!\n"}));
}

// The ids a batch raises, oldest first, each marked raised as the desk's
// thread does.
std::vector<int> raiseAll(DispatchBatch& batch) {
    std::vector<int> ids;
    while (CMsg2* message = batch.next()) {
        batch.markRaised();
        ids.push_back(message->GetId());
    }
    return ids;
}

std::vector<int> idsFrom(int first, int count) {
    std::vector<int> ids(static_cast<std::size_t>(count));
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

// A lone message goes alone and at once; a burst goes in batches of at most
// the bound, in arrival order, what the batch cannot hold staying in the
// queue (where it keeps holding the read thread back).
TEST_F(DispatchQueueTest, aBatchTakesWhatIsWaitingUpToItsBoundInArrivalOrder) {
    constexpr int Bound = static_cast<int>(DispatchBatch::MaxMessages);
    ASSERT_TRUE(m_queue.Open());
    DispatchBatch batch;
    ASSERT_TRUE(m_queue.Write(messageWithId(7)));
    ASSERT_TRUE(batch.refill(m_queue));
    EXPECT_EQ(raiseAll(batch), std::vector<int>{7});
    EXPECT_FALSE(batch.takeWaiting(m_queue)) << "waits for nothing";

    for (int id = 0; id < 2 * Bound + 5; ++id)
        ASSERT_TRUE(m_queue.Write(messageWithId(id)));
    ASSERT_TRUE(batch.refill(m_queue));
    EXPECT_EQ(batch.unraised(), DispatchBatch::MaxMessages);
    EXPECT_EQ(raiseAll(batch), idsFrom(0, Bound));
    // The desk's thread takes the next ones itself, as many as the batch holds.
    ASSERT_TRUE(batch.takeWaiting(m_queue));
    EXPECT_EQ(raiseAll(batch), idsFrom(Bound, Bound));
    ASSERT_TRUE(batch.refill(m_queue));
    EXPECT_EQ(raiseAll(batch), idsFrom(2 * Bound, 5));
    m_queue.Close();
    EXPECT_FALSE(batch.refill(m_queue));
}

// Each listener hears of every message queued, once it is there to take, and
// of the close, in the order they began to listen; a refused write tells
// nobody, and one that stopped listening hears nothing more. A writer that
// writes several in a row tells of them once, when it pauses.
TEST_F(DispatchQueueTest, listenersHearOfEachMessageQueuedAndOfTheClose) {
    struct Ear final : DispatchQueue::Listener {
        Ear(DispatchQueue& queue, std::vector<std::string>& heard, std::string name)
            : queue(queue), heard(heard), name(std::move(name)) {}
        void messageQueued() override {
            heard.push_back(name + (queue.hasMessageWaiting() ? " message" : " nothing"));
        }
        void queueClosed() override {
            heard.push_back(name + (queue.isClosed() ? " closed" : " open"));
        }
        DispatchQueue& queue;
        std::vector<std::string>& heard;
        std::string name;
    };
    std::vector<std::string> heard;
    Ear first(m_queue, heard, "first");
    Ear second(m_queue, heard, "second");
    ASSERT_TRUE(m_queue.Open());
    m_queue.listen(first);
    m_queue.listen(second);
    ASSERT_TRUE(m_queue.Write(messageWithId(1)));
    m_queue.stopListening(first);
    ASSERT_TRUE(m_queue.Write(messageWithId(2)));
    EXPECT_EQ(heard, (Lines{"first message", "second message", "second message"}));
    heard.clear();
    // The frames of one receive: heard of once, when the writer pauses.
    for (int id : {3, 4})
        ASSERT_TRUE(m_queue.Write(messageWithId(id), DispatchQueue::Tell::AtWritersPause));
    EXPECT_TRUE(heard.empty());
    m_queue.writerPaused();
    m_queue.writerPaused();
    EXPECT_EQ(heard, Lines{"second message"});
    heard.clear();
    m_queue.Close();
    EXPECT_FALSE(m_queue.Write(messageWithId(5)));
    EXPECT_FALSE(m_queue.Write(messageWithId(6), DispatchQueue::Tell::AtWritersPause));
    m_queue.writerPaused();
    m_queue.stopListening(second);
    EXPECT_EQ(heard, Lines{"second closed"});
    while (m_queue.Read()) {
    }
}

// A call that raised part of a batch (a fault in a handler) leaves the rest
// for the next, ahead of what came meanwhile; what is not to be raised any
// more is deleted, and every raised message goes once the next fill begins.
TEST_F(DispatchQueueTest, aBatchKeepsWhatWasNotRaisedAheadAndDeletesWhatWas) {
    ASSERT_TRUE(m_queue.Open());
    bool deleted[4] = {};
    for (bool& watch : deleted) {
        auto message = std::make_unique<WatchedMessage>(watch);
        message->SetId(static_cast<int>(&watch - deleted));
        ASSERT_TRUE(m_queue.Write(std::move(message)));
    }
    DispatchBatch batch;
    ASSERT_TRUE(batch.refill(m_queue));
    batch.markRaised();
    ASSERT_TRUE(m_queue.Write(messageWithId(4)));
    EXPECT_FALSE(deleted[0]) << "raised, but its handler may still run";
    ASSERT_TRUE(batch.refill(m_queue));
    EXPECT_TRUE(deleted[0]);
    ASSERT_NE(batch.next(), nullptr);
    EXPECT_EQ(batch.next()->GetId(), 1);
    batch.markRaised();
    batch.markAllRaised();
    EXPECT_EQ(batch.next(), nullptr);
    m_queue.Close();
    EXPECT_FALSE(batch.refill(m_queue));
    EXPECT_EQ(std::count(std::begin(deleted), std::end(deleted), true), 4);
}

} // namespace
} // namespace linkctl
