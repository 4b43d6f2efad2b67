// Back-pressure both ways: a server that sends faster than the desk takes its
// events is held back by TCP instead of growing the desk's process, and a
// server that stops reading makes the desk's requests fail instead. Closing
// the control frees what the desk has not taken at once.
//
// The bounds on memory and on CloseControl's time are checks of function, not
// of speed: without back-pressure the process grew by hundreds of MB within
// seconds and CloseControl took 15 to 35 s to hand every message over, while
// here the growth is some MB and the close some ms. The bounds sit far from
// both, so that a loaded or sanitized run cannot fail them.

#include "tests/linkctl/control/ScoraTestHost.h"

#include "linkctl/control/ScoraDispatchIds.h"
#include "linkctl/transport/DispatchBatch.h"
#include "linkctl/transport/FrameFormat.h"
#include "tests/linkctl/transport/FrameBytes.h"

#include "platform/win32/CodePage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// Given by the sanitizers' allocators; missing without one.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace linkctl::test {
namespace {

using com::VariantValue;
using ::testing::Contains;
using ::testing::HasSubstr;

constexpr std::size_t MiB = 1024 * 1024;
constexpr std::size_t GrowthBound = 50 * MiB;
// The queue's maximum, as the control has it: DispatchQueue::MaxQueuedMessages.
constexpr std::size_t QueuedAtMost = 1024;

// What the process holds on its heap now: the measure of what piles up in
// it. Not its resident size: under AddressSanitizer that includes the blocks
// freed lately, which the sanitizer keeps back (up to 256 MB) to catch uses
// after free, and a flood of events frees a great many.
std::size_t heapInUse() {
    if (__sanitizer_get_current_allocated_bytes)
        return __sanitizer_get_current_allocated_bytes();
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::size_t growthSince(std::size_t baseline) {
    const std::size_t now = heapInUse();
    return now > baseline ? now - baseline : 0;
}

// The resident size, for the record only (see heapInUse).
std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Sends one frame over and over, as fast as TCP takes it, from a thread of its
// own, until stopped; counts the sends the kernel refused for want of room.
class FloodingServer {
public:
    FloodingServer(ServerPeer& peer, CMsg2& message)
        : m_fd(peer.socket().fd()) {
        std::vector<std::uint8_t> payload(message.GetEncodedSize());
        message.Encode(payload.data());
        m_frame = frame(payload);
        // A small send buffer of fixed size: without it the kernel grows the
        // buffer to some MB, thousands of frames, and what the server has sent
        // when it is held back is mostly what lies in that buffer rather than
        // what the desk has taken in.
        const int sendBuffer = 16 * 1024;
        ::setsockopt(m_fd, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
        m_thread = std::thread([this] { run(); });
    }
    ~FloodingServer() { stop(); }

    void stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    std::size_t refusals() const { return m_refusals; }
    std::size_t framesSent() const { return m_framesSent; }

private:
    void run() {
        std::size_t offset = 0;
        while (!m_stop) {
            const ssize_t sent = ::send(m_fd, m_frame.data() + offset, m_frame.size() - offset,
                                        MSG_DONTWAIT | MSG_NOSIGNAL);
            if (sent < 0 && (errno == EAGAIN || errno == EINTR)) {
                ++m_refusals;
                // A slice, so that stop is seen; the socket's buffers are full.
                pollfd entry{m_fd, POLLOUT, 0};
                ::poll(&entry, 1, 20);
                continue;
            }
            if (sent < 0)
                return;
            offset += static_cast<std::size_t>(sent);
            if (offset == m_frame.size()) {
                offset = 0;
                ++m_framesSent;
            }
        }
    }

    const int m_fd;
    std::vector<std::uint8_t> m_frame;
    std::atomic<bool> m_stop{false};
    std::atomic<std::size_t> m_refusals{0};
    std::atomic<std::size_t> m_framesSent{0};
    std::thread m_thread;
};

class ScoraBackPressureTest : public ScoraTest {
protected:
    // Waits, without letting events through, until the read thread waits for
    // room in the dispatch queue and the server has been held back after that:
    // the desk busy with something else while the server floods. The waits are
    // bounded by the time since the server last got a frame out, not by the
    // machine's speed.
    bool busyUntilTheServerIsHeldBack(FloodingServer& flood) {
        const auto sent = [&] { return flood.framesSent(); };
        if (!waitWithoutPumping([this] { return readThreadWaitsForRoom(); }, sent))
            return false;
        // A refusal from before the read thread's wait may be counted just
        // after this; the one after it came later.
        const std::size_t refused = flood.refusals();
        return waitWithoutPumping([&] { return flood.refusals() >= refused + 2; }, sent);
    }

    // How many messages the last close freed without handing them out.
    std::size_t discardedAtClose() const {
        const auto lines = traceLines();
        const auto found = std::find_if(lines.rbegin(), lines.rend(), [](auto& line) {
            return line.starts_with("DQ: Discard ");
        });
        return found == lines.rend() ? 0 : std::stoul(found->substr(std::strlen("DQ: Discard ")));
    }

    // While the desk takes no events nothing else traces, so the read
    // thread's wait is the last line.
    bool readThreadWaitsForRoom() const {
        return lastTraceLine().starts_with("Read thread: No room for messages, wait...");
    }
};

TEST_F(ScoraBackPressureTest, aFloodingServerIsHeldBackWhileTheDeskIsBusyAndCloseFreesTheRest) {
    ServerPeer peer = openAndConnect();
    ASSERT_TRUE(pumpUntilEvents(1)); // connect success
    m_events.clear();
    const std::size_t baseline = heapInUse();
    const std::size_t residentBefore = residentBytes();
    const std::string text(2000, 'x');
    const auto event =
        makeMessage(21, {{"SSN_", 0}, {"TTYP", 4}, {"TEXT", text.c_str()}, {"LINE", 2}});
    FloodingServer flood(peer, *event);

    ASSERT_TRUE(busyUntilTheServerIsHeldBack(flood));
    const std::size_t busyGrowth = growthSince(baseline);
    EXPECT_LT(busyGrowth, GrowthBound);
    EXPECT_TRUE(m_events.empty());
    // Out of the socket, not raised: the full queue and the one batch that
    // the dispatch thread holds out to the desk.
    EXPECT_LE(traceCount("DMT: Write queue message OK"),
              QueuedAtMost + DispatchBatch::MaxMessages);

    // Taken again, the events come, also those the server could send only
    // once the desk took some, while the server goes on: each frame is one
    // event, and the frame after the one the server was held back in went
    // out only once the desk had taken some.
    const std::size_t sentWhenHeldBack = flood.framesSent();
    ASSERT_TRUE(pumpUntilEvents(sentWhenHeldBack + 2));
    for (const RecordedEvent& received : m_events)
        ASSERT_EQ(received.name, "SendText");
    const std::size_t pumped = m_events.size();
    m_events = {};

    ASSERT_TRUE(busyUntilTheServerIsHeldBack(flood));
    const auto closing = std::chrono::steady_clock::now();
    EXPECT_EQ(call(DispidCloseControl), S_OK);
    // The time is printed for the record, not held to a bound: under sanitizers
    // on a loaded machine a close of a few milliseconds can take a hundred. What
    // matters is checked instead: the rest is freed where it was, not handed
    // to this thread one call at a time.
    const auto closeTime = std::chrono::steady_clock::now() - closing;
    EXPECT_TRUE(m_events.empty()) << "raised while closing";
    EXPECT_GE(discardedAtClose(), QueuedAtMost);
    flood.stop();
    const std::size_t endGrowth = growthSince(baseline);
    EXPECT_LT(endGrowth, GrowthBound);
    std::printf("flood: held back after %zu frames, %zu sent, %zu events raised; heap growth "
                "%.1f MiB busy, %.1f MiB at the end (resident %+.1f MiB); CloseControl %.2f ms\n",
                sentWhenHeldBack, flood.framesSent(), pumped, static_cast<double>(busyGrowth) / MiB,
                static_cast<double>(endGrowth) / MiB,
                (static_cast<double>(residentBytes()) - static_cast<double>(residentBefore)) / MiB,
                std::chrono::duration<double, std::milli>(closeTime).count());
}

// A legacy Connect waits without letting events through; a queue full of the
// old connection's events must not keep the new connection's reply from it.
TEST_F(ScoraBackPressureTest, aLegacyConnectIsAnsweredWhileTheQueueIsFull) {
    ServerPeer peer = openAndConnect();
    ASSERT_TRUE(pumpUntilEvents(1));
    const auto event = makeMessage(9, {{"SSN_", 0}, {"ON__", 1}});
    FloodingServer flood(peer, *event);
    ASSERT_TRUE(busyUntilTheServerIsHeldBack(flood));

    std::thread server([&] {
        ServerPeer next(m_server.accept());
        if (next.receive())
            next.send(*makeMessage(-1, {{"RET_", 1}}));
    });
    EXPECT_EQ(
        call(DispidConnect, {VariantValue::text(u"127.0.0.1:" +
                                                win32::utf8ToWide(std::to_string(m_server.port()))),
                             VariantValue::text(u"alice"), VariantValue::text(u"apw")}),
        S_OK);
    server.join();
    flood.stop();
}

// The requests of a desk whose server stopped reading pile up only until the
// connection's queue is full; after that each call fails, as when the link
// is down, and the desk's thread never waits.
TEST_F(ScoraBackPressureTest, aServerThatStopsReadingMakesRequestsFailInsteadOfGrowing) {
    ServerPeer peer = openAndConnect();
    const std::size_t baseline = heapInUse();
    const std::u16string text(8000, u'y');
    auto postText = [&] {
        return call(DispidPostText, {VariantValue::i4(0), VariantValue::i4(4), VariantValue::i4(1),
                                     VariantValue::text(text)});
    };
    // Each accepted request is 8 KB: without a bound on the queue this would
    // grow the process by some 160 MB.
    constexpr int Attempts = 20000;
    int accepted = 0;
    while (accepted < Attempts && postText() == S_OK)
        ++accepted;
    ASSERT_LT(accepted, Attempts);
    const std::size_t growth = growthSince(baseline);
    EXPECT_LT(growth, GrowthBound);
    EXPECT_THAT(traceLines(), Contains("ERROR: PostText failed!"));
    EXPECT_THAT(traceLines(), Contains(HasSubstr(": Write failed, queue full (1)")));
    std::printf("stalled server: %d requests accepted before the first refusal; growth %.1f MiB\n",
                accepted, static_cast<double>(growth) / MiB);

    // Once the server reads again the requests go out and are taken again.
    std::atomic<bool> draining{true};
    std::thread reader([&] {
        while (draining && peer.receive()) {
        }
    });
    EXPECT_TRUE(waitWithoutPumping([&] { return postText() == S_OK; }));
    draining = false;
    ASSERT_EQ(call(DispidDisconnect), S_OK);
    reader.join();
}

} // namespace
} // namespace linkctl::test
