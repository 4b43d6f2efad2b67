// Building messages, looking fields up and encoding what the control sends.

#include "linkctl/message/CMsg2.h"

#include "tests/linkctl/message/HexBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace linkctl {
namespace {

using test::hexBytes;
using test::hexText;

// The buffer gets the size GetEncodedSize reports and Encode must return the same count, so a test
// that encodes through here also checks that the two agree. A message that encodes to nothing
// gives an empty vector.
std::vector<std::uint8_t> encode(const CMsg2& message) {
    std::vector<std::uint8_t> bytes(message.GetEncodedSize());
    const std::uint16_t written = message.Encode(bytes.data());
    EXPECT_EQ(written, bytes.size());
    return bytes;
}

TEST(CMsg2Test, postLineButtonRequestEncodesToTheProtocolBytes) {
    CMsg2 message(16, 16);
    message.SetId(13);
    ASSERT_TRUE(message.SetIntByName("SSN_", 0));
    ASSERT_TRUE(message.SetIntByName("LINE", 2));
    ASSERT_TRUE(message.SetIntByName("COL_", 1));

    // Six bytes of header (four for the id, two for the field count) plus three int fields of nine
    // (four for the tag, one for the type, four for the value): 6 + 3 * 9 = 33.
    EXPECT_EQ(message.GetEncodedSize(), 33);
    EXPECT_EQ(hexText(encode(message)), "00 00 00 0D 00 03 "
                                        "53 53 4E 5F 01 00 00 00 00 "
                                        "4C 49 4E 45 01 00 00 00 02 "
                                        "43 4F 4C 5F 01 00 00 00 01");
}

// One row of the table: build fills a new message, bytes is the expected encoding as hex text, and
// name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct EncodeCase {
    const char* name;
    std::function<void(CMsg2&)> build;
    const char* bytes;
};

class CMsg2EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(CMsg2EncodeTest, encodesToExactBytesAndSize) {
    CMsg2 message(16, 16);
    GetParam().build(message);
    const std::vector<std::uint8_t> expected = hexBytes(GetParam().bytes);
    EXPECT_EQ(message.GetEncodedSize(), expected.size());
    EXPECT_EQ(hexText(encode(message)), hexText(expected));
}

// Numbers go high byte first. In the ann row the header is id 0 and count 1, then come the tag 54
// 45 58 54, type 02, length 00 04 and the three letters with their zero byte. A null text keeps
// its entry with length 0, whereas an empty one has length 1.
INSTANTIATE_TEST_SUITE_P(
    Vectors, CMsg2EncodeTest,
    ::testing::Values(
        EncodeCase{"emptyMessage", [](CMsg2& m) { m.SetId(5); }, "00 00 00 05 00 00"},
        EncodeCase{"negativeId", [](CMsg2& m) { m.SetId(-1); }, "FF FF FF FF 00 00"},
        EncodeCase{"textCarriesItsTerminator", [](CMsg2& m) { m.SetStringByName("TEXT", "ann"); },
                   "00 00 00 00 00 01 54 45 58 54 02 00 04 61 6E 6E 00"},
        EncodeCase{"emptyTextIsTheTerminatorAlone", [](CMsg2& m) { m.SetStringByName("USER", ""); },
                   "00 00 00 00 00 01 55 53 45 52 02 00 01 00"},
        EncodeCase{"nullTextHasLengthZero", [](CMsg2& m) { m.SetStringByName("PASS", nullptr); },
                   "00 00 00 00 00 01 50 41 53 53 02 00 00"},
        EncodeCase{"negativeInt", [](CMsg2& m) { m.SetIntByName("KEY_", -2); },
                   "00 00 00 00 00 01 4B 45 59 5F 01 FF FF FF FE"},
        EncodeCase{"settingAnIntOverATextReplacesItInPlace",
                   [](CMsg2& m) {
                       // SHOW is added first as text and set again as an int after LINE. The count
                       // stays 2 and SHOW still comes first, now with type 01 and no length word.
                       m.SetStringByName("SHOW", "x");
                       m.SetIntByName("LINE", 1);
                       m.SetIntByName("SHOW", 7);
                   },
                   "00 00 00 00 00 02 53 48 4F 57 01 00 00 00 07 4C 49 4E 45 01 00 00 00 01"},
        EncodeCase{"shortTagNameIsPaddedWithZeros", [](CMsg2& m) { m.SetIntByName("ON", 1); },
                   "00 00 00 00 00 01 4F 4E 00 00 01 00 00 00 01"},
        EncodeCase{"appendedEntryWithoutAValueIsNotWritten",
                   [](CMsg2& m) {
                       // AppendField adds an entry that has only its tag. Encode leaves it out of
                       // the bytes and out of the count, which is 1 here for LINE.
                       m.AppendField(CMsg2::MakeTag("XXXX"));
                       m.SetIntByName("LINE", 3);
                   },
                   "00 00 00 00 00 01 4C 49 4E 45 01 00 00 00 03"}),
    [](const auto& info) { return std::string(info.param.name); });

// A shorter name fills the low bytes with zeros, a fifth character is ignored, and an empty or
// null name gives 0. For ON, 0x4F and 0x4E land in the top two bytes, giving 0x4F4E0000.
TEST(CMsg2Test, makeTagPacksTheFirstFourCharactersHighByteFirst) {
    const struct {
        const char* name;
        std::uint32_t tag;
    } cases[] = {
        {"SSN_", 0x53534E5Fu},
        {"ON", 0x4F4E0000u},
        {"LINEX", 0x4C494E45u},
        {"RET_", 0x5245545Fu},
        {"", 0u},
        {nullptr, 0u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMsg2::MakeTag(c.name), c.tag) << (c.name ? c.name : "(null)");
    EXPECT_EQ(tagValue(MsgFieldTag::Session), CMsg2::MakeTag("SSN_"));
    EXPECT_EQ(tagValue(MsgFieldTag::On), CMsg2::MakeTag("ON__"));
}

TEST(CMsg2Test, settingATagTwiceKeepsOneEntryInItsFirstPosition) {
    CMsg2 message;
    message.SetIntByName("SSN_", 0);
    message.SetIntByName("LINE", 2);
    message.SetIntByName("COL_", 1);
    message.SetIntByName("LINE", 9);

    ASSERT_EQ(message.GetFieldCount(), 3);
    EXPECT_EQ(message.GetField(1)->tag, CMsg2::MakeTag("LINE"));
    EXPECT_EQ(message.GetIntByName("LINE"), 9);
}

TEST(CMsg2Test, seventeenthFieldGrowsTheTableByOneStepAndKeepsTheOrder) {
    // Room for 16 entries and a grow step of 16: the seventeenth letter, Q, brings the capacity to
    // 32. Each value equals its index, so an entry lost or moved while growing would show.
    CMsg2 message(16, 16);
    const std::string names = "ABCDEFGHIJKLMNOPQ";
    for (std::size_t i = 0; i < names.size(); ++i)
        ASSERT_TRUE(message.SetIntByName(names.substr(i, 1).c_str(), static_cast<int>(i)));

    EXPECT_EQ(message.GetCapacity(), 32u);
    ASSERT_EQ(message.GetFieldCount(), 17);
    for (std::uint16_t i = 0; i < 17; ++i) {
        EXPECT_EQ(message.GetField(i)->tag, CMsg2::MakeTag(names.substr(i, 1).c_str()));
        EXPECT_EQ(message.GetField(i)->intValue(), i);
    }
}

TEST(CMsg2Test, fullTableWithoutGrowStepRefusesNewTagsButReplacesOldOnes) {
    // Two entries and a step of 0 leave no way to grow. Only a new tag needs a free entry, so AAAA
    // can still change while CCCC fails in both setters and in AppendField.
    CMsg2 message(2, 0);
    EXPECT_TRUE(message.SetIntByName("AAAA", 1));
    EXPECT_TRUE(message.SetStringByName("BBBB", "b"));
    EXPECT_FALSE(message.SetIntByName("CCCC", 3));
    EXPECT_FALSE(message.SetStringByName("CCCC", "c"));
    EXPECT_EQ(message.AppendField(CMsg2::MakeTag("CCCC")), nullptr);
    EXPECT_TRUE(message.SetIntByName("AAAA", 4));
    EXPECT_EQ(message.GetFieldCount(), 2);
    EXPECT_EQ(message.GetIntByName("AAAA"), 4);

    CMsg2 noTable(0, 0);
    EXPECT_FALSE(noTable.SetIntByName("AAAA", 1));
}

TEST(CMsg2Test, readersGiveNothingForMissingOrMistypedFields) {
    CMsg2 message;
    message.SetIntByName("LINE", 4);
    message.SetStringByName("TEXT", "hi");
    // This entry exists but has no text, so GetStringByName gives null for it as it does for a
    // missing name.
    message.SetStringByName("NULL", nullptr);

    EXPECT_EQ(message.GetStringByName("LINE"), nullptr);
    EXPECT_EQ(message.GetIntByName("TEXT"), 0);
    EXPECT_EQ(message.GetIntByName("NONE"), 0);
    EXPECT_EQ(message.GetStringByName("NONE"), nullptr);
    EXPECT_EQ(message.GetStringByName("NULL"), nullptr);
    EXPECT_STREQ(message.GetString(MsgFieldTag::Text), "hi");
    EXPECT_EQ(message.FindField(MsgFieldTag::Text)->length, 3);

    CMsg2 empty(0, 16);
    EXPECT_EQ(empty.FindField(MsgFieldTag::Line), nullptr);
    EXPECT_EQ(empty.GetInt(MsgFieldTag::Line), 0);
}

TEST(CMsg2Test, textsLongerThanTheLengthWordAreRefused) {
    CMsg2 message;
    const std::string longest(65534, 'a'); // 65535 bytes with its terminator
    const std::string tooLong(65535, 'a');
    EXPECT_TRUE(message.SetStringByName("TEXT", longest.c_str()));
    EXPECT_EQ(message.FindField(MsgFieldTag::Text)->length, 65535);
    // 65535 characters and the terminator need 65536 bytes, one more than a 16-bit length can
    // hold. The refused call leaves the earlier text in place, as the unchanged length shows.
    EXPECT_FALSE(message.SetStringByName("TEXT", tooLong.c_str()));
    EXPECT_EQ(message.FindField(MsgFieldTag::Text)->length, 65535);
}

TEST(CMsg2Test, aMessageTooLargeForTheWireEncodesToNothing) {
    CMsg2 message;
    const std::string text(40000, 'a');
    message.SetStringByName("AAAA", text.c_str());
    EXPECT_EQ(message.GetEncodedSize(), 6 + 7 + 40001);
    message.SetStringByName("BBBB", text.c_str());

    // The two fields would need 6 + 2 * 40008 = 80022 bytes, over the 65535 that 16 bits can
    // state, so the size is 0 and not a wrapped number.
    EXPECT_EQ(message.GetEncodedSize(), 0);
    // The buffer is far smaller than the message; the untouched EE filler shows that Encode wrote
    // nothing.
    std::vector<std::uint8_t> buffer(8, 0xEE);
    EXPECT_EQ(message.Encode(buffer.data()), 0);
    EXPECT_EQ(hexText(buffer), "EE EE EE EE EE EE EE EE");
}

TEST(CMsg2Test, clearEmptiesTheTableButKeepsIdAndCapacity) {
    CMsg2 message(16, 16);
    message.SetId(7);
    for (const char* name :
         {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q"})
        message.SetStringByName(name, name);
    message.Clear();

    EXPECT_EQ(message.GetFieldCount(), 0);
    EXPECT_EQ(message.GetId(), 7);
    EXPECT_EQ(message.GetCapacity(), 32u);
    EXPECT_EQ(message.GetStringByName("A"), nullptr);
    EXPECT_EQ(hexText(encode(message)), "00 00 00 07 00 00");
}

} // namespace
} // namespace linkctl
