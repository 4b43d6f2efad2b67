// Parsing received bytes: every field type, failures on bad input, and the
// re-encoding of what was parsed.

#include "linkctl/message/CMsg2.h"

#include "tests/linkctl/message/HexBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace linkctl {
namespace {

using test::hexBytes;
using test::hexText;

// One field of every type the format knows, in one message of id 14.
const char* const EveryTypeMessage = "00 00 00 0E 00 0A "
                                     "49 4E 54 31 01 80 00 00 01 "    // INT1 Int32 -2147483647
                                     "53 54 52 31 02 00 03 61 62 63 " // STR1 String "abc", no NUL
                                     "42 59 54 53 03 00 02 00 FF "    // BYTS Bytes 00 FF
                                     "41 31 36 5F 04 00 02 12 34 FF FF " // A16_ UInt16Array
                                     "41 33 32 5F 05 00 01 DE AD BE EF " // A32_ UInt32Array
                                     "4E 45 53 54 06 00 0F "             // NEST Message of 15 bytes
                                     "00 00 00 03 00 01 4C 49 4E 45 01 00 00 00 07 "
                                     "42 59 54 45 07 FF "    // BYTE Byte FF
                                     "53 48 52 54 08 FF FF " // SHRT Int16 FFFF
                                     "55 4E 44 46 63 12 34 " // UNDF type 0x63, word only
                                     "45 4D 50 54 02 00 00"; // EMPT String of length 0

// Also checks that Encode writes as many bytes as GetEncodedSize announced, since the buffer is
// sized by that.
std::vector<std::uint8_t> encodedBytes(const CMsg2& message) {
    std::vector<std::uint8_t> bytes(message.GetEncodedSize());
    EXPECT_EQ(message.Encode(bytes.data()), bytes.size());
    return bytes;
}

// Returns the number of bytes consumed, with 0 for failure.
std::uint32_t parse(CMsg2& message, const std::vector<std::uint8_t>& bytes) {
    return message.Parse(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// A message of id 0 holding one Message field "NEST" with the inner bytes.
std::vector<std::uint8_t> nest(const std::vector<std::uint8_t>& inner) {
    // Puts 13 bytes before the inner ones: id, field count 1, tag, type 06 and a two-byte length.
    std::vector<std::uint8_t> outer = hexBytes("00 00 00 00 00 01 4E 45 53 54 06");
    // High byte first: 300 inner bytes give 01 2C. The inner size must stay below 65536, or the
    // casts would drop its upper bits.
    outer.push_back(static_cast<std::uint8_t>(inner.size() >> 8));
    outer.push_back(static_cast<std::uint8_t>(inner.size()));
    outer.insert(outer.end(), inner.begin(), inner.end());
    return outer;
}

TEST(CMsg2ParseTest, everyFieldTypeReadsAsTheFormatSays) {
    const std::vector<std::uint8_t> bytes = hexBytes(EveryTypeMessage);
    CMsg2 message(0, 16);
    ASSERT_EQ(parse(message, bytes), bytes.size());

    EXPECT_EQ(message.GetId(), 14);
    EXPECT_EQ(message.GetFieldCount(), 10);
    EXPECT_EQ(message.GetIntByName("INT1"), -2147483647);
    // The narrow types widen differently: a Byte of FF is sign-extended to -1, while an Int16 of
    // FF FF reads as 65535.
    EXPECT_EQ(message.GetIntByName("BYTE"), -1);
    EXPECT_EQ(message.GetIntByName("SHRT"), 65535);

    const CMsg2Field* text = message.FindField(CMsg2::MakeTag("STR1"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->length, 3); // no terminator is added to what was received
    EXPECT_EQ(std::memcmp(message.GetStringByName("STR1"), "abc", 3), 0);
    // ...but the bytes never run into unowned memory when read as a C string.
    EXPECT_STREQ(message.GetStringByName("STR1"), "abc");

    const CMsg2Field* bytesField = message.FindField(CMsg2::MakeTag("BYTS"));
    ASSERT_EQ(bytesField->length, 2);
    EXPECT_EQ(bytesField->bytes()[1], 0xFF);
    EXPECT_EQ(message.GetStringByName("BYTS"), nullptr); // Bytes are no text

    const CMsg2Field* a16 = message.FindField(CMsg2::MakeTag("A16_"));
    // An array's length counts elements, not bytes: two here, in four bytes of data.
    ASSERT_EQ(a16->length, 2);
    EXPECT_EQ(a16->uint16s()[0], 0x1234);
    EXPECT_EQ(a16->uint16s()[1], 0xFFFF);
    EXPECT_EQ(message.FindField(CMsg2::MakeTag("A32_"))->uint32s()[0], 0xDEADBEEFu);

    CMsg2* nested = message.FindField(CMsg2::MakeTag("NEST"))->message();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->GetId(), 3);
    EXPECT_EQ(nested->GetIntByName("LINE"), 7);

    const CMsg2Field* undefined = message.FindField(CMsg2::MakeTag("UNDF"));
    EXPECT_EQ(static_cast<int>(undefined->type), 0x63);
    // For an unknown type the word after it is kept as the length, and no data is taken for it.
    // That EMPT, which follows directly, is still found shows that parsing did not skip 0x1234
    // bytes.
    EXPECT_EQ(undefined->length, 0x1234);
    EXPECT_EQ(message.GetIntByName("UNDF"), 0);

    // A String of length 0 reads as a null pointer, not as an empty text, so callers must check
    // for null.
    EXPECT_EQ(message.GetStringByName("EMPT"), nullptr);
}

// Covers the unknown type and the unterminated String as well. The comparison is on hex text, so
// that a failure prints readable bytes.
TEST(CMsg2ParseTest, parsedMessageEncodesBackToTheSameBytes) {
    const std::vector<std::uint8_t> bytes = hexBytes(EveryTypeMessage);
    CMsg2 message;
    ASSERT_EQ(parse(message, bytes), bytes.size());
    EXPECT_EQ(hexText(encodedBytes(message)), hexText(bytes));
}

TEST(CMsg2ParseTest, everyTruncationFailsAndLeavesTheMessageEmpty) {
    const std::vector<std::uint8_t> bytes = hexBytes(EveryTypeMessage);
    CMsg2 message;
    // Stops one short of the full size, as the complete message would parse.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        // A copy of exactly the prefix, so that any read past it is caught.
        const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + length);
        // Gives the message a field before each attempt. Without it the message would still be
        // empty from the round before, and the count below would not show that a failed parse
        // clears old content.
        message.SetIntByName("OLD_", 1);
        EXPECT_EQ(parse(message, prefix), 0u) << "length " << length;
        EXPECT_EQ(message.GetFieldCount(), 0) << "length " << length;
    }
}

// A consumed value of 0 means that parsing must fail. The name becomes part of the test's name, so
// it must be unique and made of letters, digits or underscores.
struct ParseCase {
    const char* name;
    const char* bytes;
    std::uint32_t consumed;
};

class CMsg2ParseVectorTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CMsg2ParseVectorTest, consumesExactlyTheMessage) {
    const std::vector<std::uint8_t> bytes = hexBytes(GetParam().bytes);
    CMsg2 message;
    EXPECT_EQ(parse(message, bytes), GetParam().consumed);
    // A valid message without fields has a count of 0 too; the consumed bytes tell it from a
    // failure.
    if (GetParam().consumed == 0) {
        EXPECT_EQ(message.GetFieldCount(), 0);
    }
}

// A message starts with six bytes, id and field count, which is why five bytes fail. In the nested
// garbage case the outer message still succeeds, with 6 + 7 + 3 = 16 bytes, because the field's
// length tells where it ends. A type zero field takes just its tag, type and length word: 6 + 7 =
// 13 bytes, although the word says FF FF.
INSTANTIATE_TEST_SUITE_P(
    Vectors, CMsg2ParseVectorTest,
    ::testing::Values(
        ParseCase{"emptyMessage", "00 00 00 05 00 00", 6},
        ParseCase{"bytesAfterTheMessageAreNotRead", "00 00 00 05 00 00 AA BB", 6},
        ParseCase{"fiveBytes", "00 00 00 05 00", 0}, ParseCase{"nothing", "", 0},
        ParseCase{"textRunsPastTheData", "00 00 00 01 00 01 54 45 58 54 02 00 05 61 62", 0},
        ParseCase{"nestedLengthRunsPastTheData", "00 00 00 01 00 01 4E 45 53 54 06 00 09 00 00", 0},
        ParseCase{"arrayRunsPastTheData", "00 00 00 01 00 01 41 31 36 5F 04 00 02 00 01 00", 0},
        ParseCase{"countClaimsMoreFieldsThanTheDataHolds", "00 00 00 01 FF FF 41 41 41 41 07 01",
                  0},
        ParseCase{"typeZeroKeepsItsLengthWordOnly", "00 00 00 01 00 01 5A 45 52 4F 00 FF FF", 13},
        ParseCase{"nestedGarbageLeavesAnEmptyMessage",
                  "00 00 00 01 00 01 4E 45 53 54 06 00 03 01 02 03", 16},
        ParseCase{"nestedOfLengthZero", "00 00 00 01 00 01 4E 45 53 54 06 00 00", 13}),
    [](const auto& info) { return std::string(info.param.name); });

// The inner message promises one field but ends after a single byte of its tag. The outer parse
// still consumes all 20 bytes, so a bad nested message does not fail the one around it.
TEST(CMsg2ParseTest, nestedMessageThatDoesNotParseStaysEmpty) {
    const std::vector<std::uint8_t> bytes = nest(hexBytes("00 00 00 02 00 01 41"));
    CMsg2 message;
    ASSERT_EQ(parse(message, bytes), bytes.size());
    CMsg2* nested = message.FindField(CMsg2::MakeTag("NEST"))->message();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->GetFieldCount(), 0);
}

TEST(CMsg2ParseTest, moreThan65535BytesConsumedFails) {
    // One Bytes field of 65535 bytes: 6 + 7 + 65535 bytes in all.
    std::vector<std::uint8_t> bytes = hexBytes("00 00 00 01 00 01 42 59 54 53 03 FF FF");
    // 65548 bytes in all, 13 over the limit, although the field's own length is valid.
    bytes.resize(bytes.size() + 65535, 0x41);
    CMsg2 message;
    EXPECT_EQ(parse(message, bytes), 0u);
    EXPECT_EQ(message.GetFieldCount(), 0);

    // Cutting 13 bytes leaves 65535 in total and 65535 - 13 = 65522 = 0xFFF2 for the data. The
    // field's length word is at offsets 11 and 12, after the six-byte header, the tag and the
    // type, and must be changed to match.
    bytes.resize(bytes.size() - 13); // the largest Bytes field that fits
    bytes[11] = 0xFF;
    bytes[12] = 0xF2;
    EXPECT_EQ(parse(message, bytes), 65535u);
}

// The order of the lookups is the test. The first LINE finds the first field, COL_ moves the
// cursor on, and LINE then finds the third field. Asking once more gives 3 again, so a hit leaves
// the cursor on the field found, not after it.
TEST(CMsg2ParseTest, repeatedTagIsFoundAgainAtTheCursor) {
    const std::vector<std::uint8_t> bytes = hexBytes("00 00 00 0E 00 03 "
                                                     "4C 49 4E 45 01 00 00 00 01 "
                                                     "43 4F 4C 5F 01 00 00 00 02 "
                                                     "4C 49 4E 45 01 00 00 00 03");
    CMsg2 message;
    ASSERT_EQ(parse(message, bytes), bytes.size());
    EXPECT_EQ(message.GetIntByName("LINE"), 1);
    EXPECT_EQ(message.GetIntByName("COL_"), 2);
    EXPECT_EQ(message.GetIntByName("LINE"), 3);
    EXPECT_EQ(message.GetIntByName("LINE"), 3);
}

TEST(CMsg2ParseTest, parsingAgainReplacesTheContentAndReusesTheTable) {
    CMsg2 message(0, 16);
    const std::vector<std::uint8_t> every = hexBytes(EveryTypeMessage);
    ASSERT_EQ(parse(message, every), every.size());
    // The table is sized to the ten fields parsed, not to the 16 given above.
    EXPECT_EQ(message.GetCapacity(), 10u);

    const std::vector<std::uint8_t> small =
        hexBytes("00 00 00 02 00 01 4C 49 4E 45 01 00 00 00 05");
    ASSERT_EQ(parse(message, small), small.size());
    EXPECT_EQ(message.GetId(), 2);
    EXPECT_EQ(message.GetFieldCount(), 1);
    // A smaller message keeps the larger table, so the capacity stays at 10 while the count falls
    // to 1.
    EXPECT_EQ(message.GetCapacity(), 10u);
    // The old field is gone, and a missing one reads as 0.
    EXPECT_EQ(message.GetIntByName("INT1"), 0);
    EXPECT_EQ(message.GetIntByName("LINE"), 5);
}

TEST(CMsg2ParseTest, deepNestingStopsParsingInsteadOfExhaustingTheStack) {
    std::vector<std::uint8_t> bytes = hexBytes("00 00 00 2A 00 01 4C 49 4E 45 01 00 00 00 05");
    for (int level = 0; level < 40; ++level)
        bytes = nest(bytes);
    CMsg2 message;
    // All bytes are consumed even though the inner levels are not parsed: too deep a nesting is no
    // error for the outer message.
    ASSERT_EQ(parse(message, bytes), bytes.size());

    int depth = 0;
    const CMsg2* current = &message;
    // Walks down field 0 until a message has no fields. Had all 40 levels been parsed, the walk
    // would reach the innermost message, whose LINE field holds no nested message, and fail at the
    // null check.
    while (current->GetFieldCount() > 0) {
        current = current->GetField(0)->message();
        ASSERT_NE(current, nullptr);
        ++depth;
    }
    EXPECT_EQ(depth, 33); // 32 nested levels parsed, the 33rd left empty
}

TEST(CMsg2ParseTest, typeZeroFieldsAreNotReencodedAndTheCountFollows) {
    const std::vector<std::uint8_t> bytes = hexBytes("00 00 00 01 00 02 "
                                                     "5A 45 52 4F 00 00 04 "
                                                     "4C 49 4E 45 01 00 00 00 05");
    CMsg2 message;
    ASSERT_EQ(parse(message, bytes), bytes.size());
    // The seven bytes of the type zero field disappear, so 22 bytes become 15. The count must drop
    // from 2 to 1 with them, or a reader would look for a second field past the end.
    const std::vector<std::uint8_t> again = encodedBytes(message);
    EXPECT_EQ(hexText(again), "00 00 00 01 00 01 4C 49 4E 45 01 00 00 00 05");

    CMsg2 reparsed;
    EXPECT_EQ(parse(reparsed, again), again.size());
    EXPECT_EQ(reparsed.GetIntByName("LINE"), 5);
}

TEST(CMsg2ParseTest, fromBytesParsesANestedMessageWithItsGrowStep) {
    const std::vector<std::uint8_t> bytes =
        hexBytes("00 00 00 03 00 01 4C 49 4E 45 01 00 00 00 07");
    auto message = CMsg2::FromBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()), 16);
    EXPECT_EQ(message->GetGrowStep(), 16u);
    EXPECT_EQ(message->GetIntByName("LINE"), 7);
    // The table was filled by the parse, so this added field shows that it can grow afterwards.
    EXPECT_TRUE(message->SetIntByName("COL_", 1)); // a parsed table still grows

    // Five bytes are less than the six-byte header. FromBytes still returns a message, an empty
    // one, so a null check would not reveal the failure.
    auto broken = CMsg2::FromBytes(bytes.data(), 5, 16);
    EXPECT_EQ(broken->GetFieldCount(), 0);
}

} // namespace
} // namespace linkctl
