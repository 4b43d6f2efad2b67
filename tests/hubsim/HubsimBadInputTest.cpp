// A desk that breaks the protocol loses its own connection and nobody else's.

#include "tests/hubsim/HubsimFixture.h"

#include "hubsim/wire/DeskFrameReader.h"
#include "linkctl/transport/FrameFormat.h"

namespace hubsim::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::string>;

// The length is given apart from the payload, so a header can announce bytes that never follow,
// and the check word is put in by hand so that it can be wrong.
Bytes frame(std::uint32_t length, std::uint32_t check, const Bytes& payload) {
    Bytes bytes(linkctl::FrameHeaderSize + payload.size());
    linkctl::writeFrameHeader(bytes.data(), length);
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(check >> (24 - 8 * i));
    std::copy(payload.begin(), payload.end(), bytes.begin() + linkctl::FrameHeaderSize);
    return bytes;
}

Bytes encoded(RequestId id, const Fields& fields = {}) {
    auto message = makeRequest(id, fields);
    Bytes bytes(message->GetEncodedSize());
    message->Encode(bytes.data());
    return bytes;
}

Bytes goodFrame(const Bytes& payload) {
    const auto length = static_cast<std::uint32_t>(payload.size());
    return frame(length, linkctl::frameCheckWord(length), payload);
}

struct BadInput {
    const char* name;
    Bytes bytes;
};

// The frame itself is valid, since its length and check word include the two extra bytes. The
// fault shows only when the message inside ends before its payload does.
Bytes withTrailingBytes() {
    Bytes payload = encoded(RequestId::EnumerateShows);
    payload.push_back(0);
    payload.push_back(0);
    return goodFrame(payload);
}

// Cuts the encoded message by three bytes before framing it, so the header agrees with the
// shortened payload and the frame layer has nothing to refuse.
Bytes truncatedMessage() {
    Bytes payload = encoded(RequestId::PostLineButton, {{"SSN_", 0}, {"LINE", 1}, {"COL_", 0}});
    payload.resize(payload.size() - 3);
    return goodFrame(payload);
}

// Refused at its length: the server must not wait for a payload that big.
Bytes oversized() {
    const std::uint32_t length = DeskFrameReader::kMaxPayload + 1;
    return frame(length, linkctl::frameCheckWord(length), {});
}

Bytes badCheckWord() {
    const Bytes payload = encoded(RequestId::EnumerateShows);
    const auto length = static_cast<std::uint32_t>(payload.size());
    // One flipped bit is enough to make the check word wrong, while the length and the payload
    // stay good.
    return frame(length, linkctl::frameCheckWord(length) ^ 0x100, payload);
}

// Keeps test names and failure reports readable.
void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

class BadInputTest : public HubsimTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputTest, closesThatSessionAloneAfterHandlingWhatCameBefore) {
    // Both desks are in the same show, so harm to shared state there would reach the bystander
    // too.
    auto bystander = joinedDesk("HOST2", "Sports", "", "bob", "bpw");
    auto culprit = joinedDesk("HOST2", "Sports");
    // A good request in the same write as the bad input is still answered.
    Bytes bytes =
        goodFrame(encoded(RequestId::EnumerateHostsForShow, {{"SHOW", std::string("Sports")}}));
    bytes.insert(bytes.end(), GetParam().bytes.begin(), GetParam().bytes.end());
    // One write carries both frames, so the server can meet the bad input while the good request
    // is still to be answered.
    ASSERT_TRUE(culprit->sendBytes(bytes));
    // Must be read before waitClosed, which throws away any messages still queued.
    EXPECT_EQ(culprit->nextSummary(), "1 'HOST2' last");
    EXPECT_TRUE(culprit->waitClosed());
    EXPECT_EQ(bystander->list(RequestId::EnumerateHostsForShow, {{"SHOW", std::string("Sports")}}),
              Strings{"1 'HOST2' last"});
    // Of the two sessions only the bystander's may be left.
    ASSERT_TRUE(waitForSessionCount(1));
}

// The cases fail at different depths: in the frame header, in the message inside a good frame, or
// at a request id the server does not take. The six-byte payloads start with the id, high byte
// first, so 0, 0, 0, 24 is 24 and four 0xFF bytes are -1. The 64 zero bytes read as a header with
// length 0, which is below the smallest payload.
INSTANTIATE_TEST_SUITE_P(
    Peers, BadInputTest,
    ::testing::Values(BadInput{"badCheckWord", badCheckWord()},
                      BadInput{"oversizedFrame", oversized()},
                      BadInput{"emptyPayload", frame(0, linkctl::frameCheckWord(0), {})},
                      BadInput{"payloadShorterThanAMessage", goodFrame({0, 0, 0})},
                      BadInput{"truncatedMessage", truncatedMessage()},
                      BadInput{"trailingBytes", withTrailingBytes()},
                      BadInput{"unknownRequest", goodFrame({0, 0, 0, 24, 0, 0})},
                      BadInput{"negativeRequest", goodFrame({0xFF, 0xFF, 0xFF, 0xFF, 0, 0})},
                      BadInput{"zeroBytesLookingLikeAFrame", Bytes(64, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubsimTest, aHalfClosedDeskIsClosedAndItsStationFreed) {
    auto culprit = joinedDesk("HOST2", "Sports");
    // list waits for the server's reply, so the desk has been answered about the station before it
    // hangs up.
    culprit->list(RequestId::AttachToDirector, {{"SSN_", 0}, {"DNAM", std::string("Sports-1")}});
    culprit->send(RequestId::PostText,
                  {{"SSN_", 0}, {"TTYP", 4}, {"LINE", 0}, {"TEXT", std::string("bye")}});
    auto bystander = joinedDesk("HOST2", "Sports", "", "bob", "bpw");
    // Only the sending side is shut, so the desk can still see the server close the link in
    // return.
    culprit->shutdownWrite();
    EXPECT_TRUE(culprit->waitClosed());
    ASSERT_TRUE(waitForSessionCount(1));
    // The station is listed as free again, so ending the session has also released what it held.
    EXPECT_EQ(bystander->list(RequestId::EnumerateDirectors, {{"SSN_", 0}}),
              Strings{"2 'Sports-1' producer free last"});
}

} // namespace
} // namespace hubsim::test
