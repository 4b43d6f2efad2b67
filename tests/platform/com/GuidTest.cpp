/*
 * Checks that GUIDs survive the trip to braced text and back, that malformed text is refused, and
 * that comparison and hashing notice a change in the last byte.
 */
#include "platform/com/Guid.h"

#include <gtest/gtest.h>

namespace {

constexpr GUID kSample{
    0x6B29FC40, 0xCA47, 0x1067, {0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA}};

TEST(Guid, formatsBracedUpperCaseInFieldOrder) {
    EXPECT_EQ(com::guidToString(kSample), "{6B29FC40-CA47-1067-B31D-00DD010662DA}");
    EXPECT_EQ(com::guidToString(IID_NULL), "{00000000-0000-0000-0000-000000000000}");
}

TEST(Guid, parsesWhatItFormatsInEitherCase) {
    EXPECT_EQ(com::guidFromString("{6B29FC40-CA47-1067-B31D-00DD010662DA}"), kSample);
    EXPECT_EQ(com::guidFromString("{6b29fc40-ca47-1067-b31d-00dd010662da}"), kSample);
    // Fields with their top bit set, next to bytes below 16, would expose sign extension or a
    // missing leading zero, such as 1 written as "1" instead of "01".
    const GUID high{0xFFFFFFFF, 0xFFFF, 0x8000, {0x80, 1, 2, 3, 4, 5, 6, 0xFF}};
    EXPECT_EQ(com::guidFromString(com::guidToString(high)), high);
}

TEST(Guid, rejectsTextThatIsNoBracedGuid) {
    // The row with a dash removed has an extra digit at the end, so its length is right and only
    // the layout is wrong. The plus sign is there because parsers such as strtoul accept one.
    for (const char* text : {
             "",
             "6B29FC40-CA47-1067-B31D-00DD010662DA",
             "{6B29FC40-CA47-1067-B31D-00DD010662DA",
             "{6B29FC40-CA47-1067-B31D-00DD010662DA} ",
             "{6B29FC40CA47-1067-B31D-00DD010662DA0}",
             "{6B29FC40-CA47-1067-B31D-00DD010662DG}",
             "{6B29FC40-CA47-1067-B31D-00DD010662D}",
             "{+B29FC40-CA47-1067-B31D-00DD010662DA}",
         }) {
        EXPECT_FALSE(com::guidFromString(text)) << text;
    }
}

TEST(Guid, comparesEveryByte) {
    GUID other = kSample;
    EXPECT_EQ(other, kSample);
    other.Data4[7] ^= 1;
    EXPECT_NE(other, kSample);
    EXPECT_NE(com::GuidHash{}(other), com::GuidHash{}(kSample));
}

} // namespace
