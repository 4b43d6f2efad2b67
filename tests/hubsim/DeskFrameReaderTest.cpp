/*
 * Checks how DeskFrameReader cuts a byte stream into payloads and how it refuses bad headers. Good
 * streams are fed in pieces of several sizes and must always give the same payloads. Bad frames
 * are followed by a good one, to show where the refusal happens and that it lasts. The frames are
 * built with the link control's own header code, so the reader is measured against what the
 * sending side writes.
 */
#include "hubsim/wire/DeskFrameReader.h"

#include "linkctl/transport/FrameFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace hubsim {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Result = DeskFrameReader::Result;

// The check word is written over bytes 4 to 7, high byte first, so a test can put a wrong one
// there. The payload counts up from the length, cut to a byte: length 8 gives 8, 9, ... 15.
// Payloads of different lengths or with shifted bytes therefore compare unequal.
Bytes frame(std::uint32_t length, std::uint32_t checkWord) {
    Bytes bytes(linkctl::FrameHeaderSize);
    linkctl::writeFrameHeader(bytes.data(), length);
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(4 + i)] =
            static_cast<std::uint8_t>(checkWord >> (24 - 8 * i));
    for (std::uint32_t i = 0; i < length; ++i)
        bytes.push_back(static_cast<std::uint8_t>(length + i));
    return bytes;
}

Bytes goodFrame(std::uint32_t length) {
    return frame(length, linkctl::frameCheckWord(length));
}

// Feeds the stream in pieces of `piece` bytes; the payloads in order.
std::vector<Bytes> payloadsOf(const Bytes& stream, std::size_t piece) {
    DeskFrameReader reader;
    std::vector<Bytes> payloads;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        std::span<const std::uint8_t> input(stream.data() + at,
                                            std::min(piece, stream.size() - at));
        while (!input.empty()) {
            // feed moves input past the bytes it used and stops after each whole frame, so the
            // loop calls it again for further frames in the same piece. Any result other than
            // Frame means going on to the next piece.
            const Result result = reader.feed(input);
            EXPECT_NE(result, Result::Refused) << reader.refusal();
            if (result != Result::Frame)
                break;
            // Copied out at once, because the same reader goes on to build the next payload.
            payloads.emplace_back(reader.payload().begin(), reader.payload().end());
        }
    }
    return payloads;
}

TEST(DeskFrameReaderTest, framesFromAnEmptyMessageToTheLargestComeWholeHoweverTheBytesArrive) {
    const Bytes smallest = goodFrame(DeskFrameReader::kMinPayload);
    const Bytes largest = goodFrame(DeskFrameReader::kMaxPayload);
    Bytes stream = smallest;
    stream.insert(stream.end(), largest.begin(), largest.end());
    stream.insert(stream.end(), smallest.begin(), smallest.end());
    const std::vector<Bytes> expected{Bytes(smallest.begin() + 8, smallest.end()),
                                      Bytes(largest.begin() + 8, largest.end()),
                                      Bytes(smallest.begin() + 8, smallest.end())};
    // Pieces of 1 and 7 bytes split the 8-byte headers, 4096 splits the large payload, and the
    // last size delivers all three frames in one call.
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, stream.size()})
        EXPECT_EQ(payloadsOf(stream, piece), expected) << "pieces of " << piece;
}

struct Refusal {
    const char* name;
    Bytes bytes;
    // The count of bytes used up when the refusal comes: 4 once the length is known to be bad, 8
    // once the check word is.
    std::size_t refusedAtByte;
    const char* reason;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class DeskFrameRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(DeskFrameRefusalTest, isRefusedAtTheByteThatShowsItAndForGood) {
    DeskFrameReader reader;
    Bytes stream = GetParam().bytes;
    const Bytes next = goodFrame(8);
    // A good frame follows the bad one, so the second feed below would succeed if the reader
    // recovered.
    stream.insert(stream.end(), next.begin(), next.end());
    std::span<const std::uint8_t> input(stream);
    EXPECT_EQ(reader.feed(input), Result::Refused);
    // What feed left in input tells how far it read; bytes after the refusal point must remain
    // untouched.
    EXPECT_EQ(stream.size() - input.size(), GetParam().refusedAtByte);
    EXPECT_EQ(reader.refusal(), GetParam().reason);
    EXPECT_EQ(reader.feed(input), Result::Refused);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DeskFrameRefusalTest,
    ::testing::Values(Refusal{"shorterThanAnEmptyMessage", goodFrame(5), 4,
                              "frame length 5 is outside 6 to 65535"},
                      Refusal{"zeroLength", goodFrame(0), 4,
                              "frame length 0 is outside 6 to 65535"},
                      Refusal{"longerThanADeskWrites", frame(65536, linkctl::frameCheckWord(65536)),
                              4, "frame length 65536 is outside 6 to 65535"},
                      Refusal{"badCheckWord", frame(9051, linkctl::frameCheckWord(9051) ^ 1), 8,
                              "bad check word in a frame of length 9051"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hubsim
