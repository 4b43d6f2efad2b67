// The line board's vocabulary: state and text-type names as the log prints
// them, line slots, and lamp pictures.

#include "desk/lineboard/LineModel.h"

#include <gtest/gtest.h>

namespace {

TEST(LineModelTest, namesEveryKnownStateAndPrintsAnyOtherCodeInDecimal) {
    // The lookup goes by the whole code, not by single bits: 0x809, one bit more than the on-air
    // code 0x808, prints as 2057, and 0x300, just below Ringing's 0x301, prints as 768.
    const struct {
        std::int32_t code;
        const char* name;
    } cases[] = {
        {0, "Invalid"},         {0x100, "Idle"},
        {0x301, "Ringing"},     {0x604, "ReadyNext"},
        {0x908, "OnAirLocked"}, {0xF20, "BusyAll"},
        {0xFFF, "NoInit"},      {0x1020, "SharedUnavailable"},
        {0x300, "768"},         {-1, "-1"},
        {0x808 | 0x1, "2057"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetLineStateString(c.code), QString::fromLatin1(c.name)) << c.code;
}

TEST(LineModelTest, namesTheTextTypesAndPrintsAnyOtherNumber) {
    EXPECT_EQ(GetTextTypeString(4), QStringLiteral("Message"));
    EXPECT_EQ(GetTextTypeString(5), QStringLiteral("HB_Disconnect"));
    EXPECT_EQ(GetTextTypeString(6), QStringLiteral("6"));
    EXPECT_EQ(GetTextTypeString(-1), QStringLiteral("-1"));
}

TEST(LineModelTest, columnsTwoAndThreeUseTheUpperSlotsAndNothingOutsideIsASlot) {
    EXPECT_EQ(LineSlotOfColumn(3, 2), 15);
    EXPECT_EQ(LineSlotOfColumn(3, 1), 3);
    EXPECT_EQ(LineSlotOfColumn(23, 0), 23);
    for (auto [line, column] : {std::pair{12, 2}, {24, 0}, {-1, 0}, {3, 4}, {3, -1}})
        EXPECT_FALSE(LineSlotOfColumn(line, column)) << line << "," << column;
}

TEST(LineModelTest, aCallWithoutAColumnTakesTheUpperSlotOnlyWhileItHoldsAFourHybridCall) {
    PerLineSlot<CallerRecord> records;
    EXPECT_EQ(CallSlotOfLine(3, 12, true, records), 3);
    records[15].TimeReceived = QStringLiteral("09:00:00");
    EXPECT_EQ(CallSlotOfLine(3, 12, true, records), 15);
    EXPECT_EQ(CallSlotOfLine(3, 12, false, records), 3);
    EXPECT_EQ(CallSlotOfLine(3, 24, true, records), 3);
    EXPECT_FALSE(CallSlotOfLine(24, 24, false, records));
}

TEST(LineModelTest, theLampPictureTellsTheTwoColumnsOfAPairApart) {
    // What counts is the column's place within its pair: 3 gets the second picture just as 1
    // would. A state without a picture, such as ringing, gives an empty result, and the desk then
    // leaves the lamp as it is.
    EXPECT_EQ(LampPictureName(0x808, 0), QStringLiteral("onairm.bmp"));
    EXPECT_EQ(LampPictureName(0x808, 3), QStringLiteral("onairc.bmp"));
    EXPECT_EQ(LampPictureName(0xB10, 2), QStringLiteral("lockmain.bmp"));
    EXPECT_EQ(LampPictureName(0x1020, 1), QStringLiteral("elsewhere.bmp"));
    EXPECT_FALSE(LampPictureName(0x301, 0));
    EXPECT_FALSE(LampPictureName(0x702, 0));
    EXPECT_FALSE(LampPictureName(12345, 0));
}

} // namespace

namespace {

TEST(LineModelTest, onlyReportsAboutTheJoinedShowsLinesHaveASlot) {
    constexpr bool Four = true;
    constexpr bool Two = false;
    const struct {
        std::int32_t line;
        std::int32_t column;
        std::int32_t lineCount;
        bool fourHybridMode;
        std::optional<int> slot;
    } cases[] = {
        {3, 0, 12, Four, 3},
        {3, 2, 12, Four, 15},
        {11, 3, 12, Four, 23},
        {12, 0, 12, Four, {}},
        {-1, 0, 12, Four, {}},
        {3, 4, 12, Four, {}},
        {3, -1, 12, Four, {}},
        {3, 2, 24, Four, {}},
        {23, 1, 24, Two, 23},
        {24, 0, 24, Two, {}},
        {0, 0, 0, Two, {}},
        {-2147483647 - 1, 2, 12, Four, {}},
        // On two hybrids the second pair of a four-hybrid show is no part of the board.
        {3, 0, 12, Two, 3},
        {3, 1, 12, Two, 3},
        {3, 2, 12, Two, {}},
        {11, 3, 12, Two, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportedSlot(c.line, c.column, c.lineCount, c.fourHybridMode), c.slot)
            << c.line << "," << c.column << " of " << c.lineCount << " on "
            << (c.fourHybridMode ? 4 : 2) << " hybrids";
    EXPECT_TRUE(IsLineOfShow(0, 12));
    EXPECT_FALSE(IsLineOfShow(12, 12));
    EXPECT_FALSE(IsLineOfShow(-1, 12));
}

} // namespace
