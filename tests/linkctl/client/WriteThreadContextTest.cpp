/*
 * Follows one WriteThreadContext from creation through Open, Write, Read and Close to its last
 * release, with the test's own thread acting as both the side that writes requests and the side
 * that reads them. What happens inside is seen through return values, through requests that count
 * their deletion, and through the context's trace lines, which end in the number given to Open.
 */
#include "linkctl/client/WriteThreadContext.h"

#include "tests/linkctl/transport/MessageFrames.h"
#include "tests/linkctl/transport/TraceRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace linkctl {
namespace {

using Lines = std::vector<std::string>;

// A request that counts its deletion.
class WatchedRequest : public CMsg2 {
public:
    WatchedRequest(int id, int& deleted)
        : m_deleted(deleted) {
        SetId(id);
    }
    ~WatchedRequest() override { ++m_deleted; }

private:
    int& m_deleted;
};

class WriteThreadContextTest : public ::testing::Test {
protected:
    WriteThreadContextTest()
        : m_context(new WriteThreadContext) {}

    // A trace line of the context: "WTCTX[0x<address>]" and the rest.
    std::string line(const char* rest) const {
        // At most 18 characters and the terminator are written: eight for "WTCTX[0x", eight hex
        // digits and the bracket fit with room to spare.
        char name[32];
        // The cast keeps the low 32 bits of the address, so a context at 0x7f1234567890 is looked
        // for as "WTCTX[0x34567890]".
        std::snprintf(name, sizeof name, "WTCTX[0x%x]",
                      static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(m_context.get())));
        return name + std::string(rest);
    }

    // Declared before the context, so it is already recording when the constructor creates that
    // and the Create line is caught.
    test::TraceRecorder m_trace;
    WriteThreadContextRef m_context;
    int m_deleted = 0;
};

TEST_F(WriteThreadContextTest, takesRequestsOnlyWhileOpenAndDeletesThoseItRefuses) {
    EXPECT_FALSE(m_context->Write(std::make_unique<WatchedRequest>(1, m_deleted)));
    EXPECT_EQ(m_deleted, 1);
    ASSERT_TRUE(m_context->Open("127.0.0.1:9", 5, nullptr));
    // A second Open is refused and leaves the first one's address and number in place.
    EXPECT_FALSE(m_context->Open("127.0.0.1:10", 6, nullptr));
    EXPECT_STREQ(m_context->address(), "127.0.0.1:9");
    EXPECT_EQ(m_context->context(), 5u);
    EXPECT_TRUE(m_context->Write(std::make_unique<WatchedRequest>(2, m_deleted)));
    m_context->Close();
    m_context->Close();
    EXPECT_FALSE(m_context->Write(std::make_unique<WatchedRequest>(3, m_deleted)));
    // Requests 1 and 3 were refused and deleted; request 2 was accepted and is still queued, so it
    // does not count.
    EXPECT_EQ(m_deleted, 2);

    // The number is 0 before Open and stays 5 after Close. Neither the refused Open nor the second
    // Close adds a line.
    EXPECT_EQ(m_trace.take(),
              (Lines{line(": Create\n"), line(": Write failed (0)\n"), line(": Open... (5)\n"),
                     line(": Close... (5)\n"), line(": Write failed (5)\n")}));
}

// A server that stops reading must not make the desk's requests pile up
// without end: past the maximum a request is refused at once (the desk's
// thread never waits), and taken again once the write thread gets going.
TEST_F(WriteThreadContextTest, aFullContextRefusesRequestsUntilTheWriteThreadTakesOne) {
    ASSERT_TRUE(m_context->Open("127.0.0.1:9", 5, nullptr));
    for (std::uint32_t i = 0; i < WriteThreadContext::MaxQueuedRequests; ++i)
        ASSERT_TRUE(m_context->Write(test::messageWithId(static_cast<int>(i))));
    EXPECT_FALSE(m_context->Write(std::make_unique<WatchedRequest>(1, m_deleted)));
    EXPECT_EQ(m_deleted, 1);
    EXPECT_TRUE(m_trace.has(line(": Write failed, queue full (5)\n")));

    // Reading request 0 frees exactly one place: 1000 fills it and 1001 is refused again.
    const std::unique_ptr<CMsg2> oldest = m_context->Read();
    ASSERT_TRUE(oldest);
    EXPECT_EQ(oldest->GetId(), 0);
    EXPECT_TRUE(m_context->Write(test::messageWithId(1000)));
    EXPECT_FALSE(m_context->Write(test::messageWithId(1001)));
}

// A closed context still gives out what it holds (the write thread deletes it
// unsent), then nothing.
TEST_F(WriteThreadContextTest, readGivesRequestsInOrderThenNothingOnceClosed) {
    ASSERT_TRUE(m_context->Open("host", 5, nullptr));
    for (int id : {1, 2})
        ASSERT_TRUE(m_context->Write(test::messageWithId(id)));
    m_context->Close();
    for (int id : {1, 2}) {
        std::unique_ptr<CMsg2> request = m_context->Read();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->GetId(), id);
    }
    EXPECT_EQ(m_context->Read(), nullptr);
    EXPECT_TRUE(m_trace.has(line(": Read failed (5)\n")));
}

TEST_F(WriteThreadContextTest, theLastReleaseDestroysItWithTheRequestsStillQueued) {
    ASSERT_TRUE(m_context->Open("host", 7, nullptr));
    for (int id : {1, 2, 3})
        ASSERT_TRUE(m_context->Write(std::make_unique<WatchedRequest>(id, m_deleted)));
    WriteThreadContextRef second = m_context.share();
    // The expected lines are built while m_context still holds the object, because line() takes
    // the address from it and reset() clears it.
    const std::string destroying = line(": Destroy... (7)\n");
    const std::string closing = line(": Close... (7)\n");
    const std::string done = line(": Destroy done\n");
    m_context.reset();
    EXPECT_EQ(m_deleted, 0);
    EXPECT_TRUE(second->isOpen());

    // Drops the lines traced so far, so that the last comparison sees only what the final release
    // writes.
    m_trace.take();
    second.reset();
    EXPECT_EQ(m_deleted, 3);
    // The context was still open, so its destruction closes it first, between the Destroy and done
    // lines.
    EXPECT_EQ(m_trace.take(), (Lines{destroying, closing, done}));
}

TEST_F(WriteThreadContextTest, aClosedContextHandsNoSocketOver) {
    ASSERT_TRUE(m_context->Open("host", 7, nullptr));
    // With -1 no real descriptor is needed: the same argument is accepted while open and refused
    // after Close, so only the state decides.
    EXPECT_TRUE(m_context->HandOverSocket(-1));
    m_context->Close();
    EXPECT_FALSE(m_context->HandOverSocket(-1));
}

} // namespace
} // namespace linkctl
