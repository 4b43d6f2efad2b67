/*
 * Feeds a FrameReader one byte at a time and checks two things: the positions of the bytes that
 * PutByte refuses, and the payloads that reach the sink. The sink's answer to a frame comes back
 * as the result of PutByte for that frame's last byte. The tests that provoke a refusal then feed
 * a good frame, which shows that the reader has gone back to expecting a header.
 */
#include "linkctl/transport/FrameReader.h"

#include "linkctl/transport/IScoraMessageReceiver.h"
#include "tests/linkctl/transport/FrameBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

namespace linkctl {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::frame;
using test::frameHeader;
using test::operator+;

// An empty message with id 5, and the request of PostLineButton(0, 2, 1).
const Bytes EmptyMessage = {0, 0, 0, 5, 0, 0};
const Bytes LineButtonRequest = {0x00, 0x00, 0x00, 0x0D, 0x00, 0x03, 0x53, 0x53, 0x4E, 0x5F, 0x01,
                                 0x00, 0x00, 0x00, 0x00, 0x4C, 0x49, 0x4E, 0x45, 0x01, 0x00, 0x00,
                                 0x00, 0x02, 0x43, 0x4F, 0x4C, 0x5F, 0x01, 0x00, 0x00, 0x00, 0x01};

class PayloadRecorder : public IScoraMessageReceiver {
public:
    bool OnFrame(const BYTE* payload, DWORD length) override {
        // Copies the bytes, so what is recorded does not depend on the reader's buffer after the
        // call.
        payloads.emplace_back(payload, payload + length);
        // A refused payload has been recorded too, so the tests see it in the list along with the
        // accepted ones.
        return answer;
    }

    std::vector<Bytes> payloads;
    bool answer = true;
};

class FrameReaderTest : public ::testing::Test {
protected:
    // Feeds the bytes one by one; gives the positions of the bytes refused.
    std::vector<std::size_t> feed(const Bytes& bytes) {
        std::vector<std::size_t> refused;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (!m_reader.PutByte(bytes[i]))
                refused.push_back(i);
        }
        return refused;
    }

    // Declared before m_reader, which is built with its address: the sink is constructed first and
    // destroyed last.
    PayloadRecorder m_sink;

private:
    FrameReader m_reader{&m_sink};
};

using Refusals = std::vector<std::size_t>;

// Neighbouring bytes differ by 7 and the pattern repeats only after 256 bytes, so a lost or
// misplaced byte shows in the comparison.
TEST_F(FrameReaderTest, aFrameOfTheLargestSizeIsAccepted) {
    Bytes payload(MaxReceivedPayload);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<std::uint8_t>(i * 7);
    EXPECT_EQ(feed(frame(payload)), Refusals{});
    ASSERT_EQ(m_sink.payloads.size(), 1u);
    EXPECT_EQ(m_sink.payloads[0], payload);
}

TEST_F(FrameReaderTest, backToBackFramesGiveOneCallEach) {
    EXPECT_EQ(feed(frame(EmptyMessage) + frame(LineButtonRequest)), Refusals{});
    EXPECT_EQ(m_sink.payloads, (std::vector<Bytes>{EmptyMessage, LineButtonRequest}));
}

struct BadHeaderCase {
    const char* name;
    Bytes header;
    // Counted from zero: 3 is the last byte of the length, 7 the last byte of the check word.
    std::size_t refusedAt;
};

void PrintTo(const BadHeaderCase& c, std::ostream* out) {
    *out << c.name;
}

class FrameReaderBadHeaderTest : public FrameReaderTest,
                                 public ::testing::WithParamInterface<BadHeaderCase> {};

// A bad header is refused at the byte that completes the bad word; nothing after
// it is taken as payload, so the frame that follows is read intact.
TEST_P(FrameReaderBadHeaderTest, isRefusedAtItsLastByteAndTheNextFrameIsReadIntact) {
    const Bytes& header = GetParam().header;
    const Bytes next = frame(EmptyMessage);
    EXPECT_EQ(feed(header + next), Refusals{GetParam().refusedAt});
    EXPECT_EQ(m_sink.payloads, std::vector<Bytes>{EmptyMessage});
}

// The check word cases carry a length that is acceptable in itself, 6 or the limit, so the refusal
// has to come at byte 7 and not at byte 3.
INSTANTIATE_TEST_SUITE_P(
    FrameReaderTest, FrameReaderBadHeaderTest,
    ::testing::Values(
        // Refused on the length alone, before any check word is read.
        BadHeaderCase{"lengthOneAboveTheLimit", {0x00, 0x00, 0x20, 0x01}, 3},
        BadHeaderCase{"largestLength", {0xFF, 0xFF, 0xFF, 0xFF}, 3},
        BadHeaderCase{"checkWordWithoutMask", frameHeader(6, 6), 7},
        BadHeaderCase{"checkWordOfAnotherLength", frameHeader(6, 7 ^ FrameCheckMask), 7},
        BadHeaderCase{"checkWordOfTheLimit",
                      frameHeader(MaxReceivedPayload, (MaxReceivedPayload + 1) ^ FrameCheckMask),
                      7}),
    [](const auto& info) { return info.param.name; });

TEST_F(FrameReaderTest, aPayloadThatTheSinkRefusesIsRefusedAtItsLastByte) {
    m_sink.answer = false;
    const Bytes first = frame(LineButtonRequest);
    // With 8 header bytes and 33 of payload, the refusal is at position 40.
    EXPECT_EQ(feed(first), Refusals{first.size() - 1});

    m_sink.answer = true;
    EXPECT_EQ(feed(frame(EmptyMessage)), Refusals{});
    EXPECT_EQ(m_sink.payloads, (std::vector<Bytes>{LineButtonRequest, EmptyMessage}));
}

TEST_F(FrameReaderTest, anEmptyFrameIsHandedOverAtItsLastHeaderByte) {
    m_sink.answer = false;
    // No payload byte follows to trigger the call, so the sink is asked at position 7 and records
    // an empty payload.
    EXPECT_EQ(feed(frame({})), Refusals{7});
    m_sink.answer = true;
    EXPECT_EQ(feed(frame(EmptyMessage)), Refusals{});
    EXPECT_EQ(m_sink.payloads, (std::vector<Bytes>{Bytes{}, EmptyMessage}));
}

// Without a sink there is nobody to refuse a payload, so even the last byte of each frame is
// accepted.
TEST(FrameReaderWithoutSinkTest, acceptsEveryCompleteFrame) {
    FrameReader reader;
    for (std::uint8_t byte : frame(LineButtonRequest) + frame(EmptyMessage))
        EXPECT_TRUE(reader.PutByte(byte));
}

} // namespace
} // namespace linkctl
