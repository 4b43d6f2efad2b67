// Caller fields between desks, on a desk joined to a show on hubsim with
// another desk: an ended edit goes out once and only when changed, received
// fields are stored and shown without their blanks, and nothing another desk
// sends can reach past the caller records or end the desk.

#include "tests/desk/callerdata/CallerDataTest.h"

#include "desk/callerdata/CallerGridFields.h"
#include "desk/callerdata/CallerTexts.h"

#include "platform/forms/MsgBox.h"

#include <climits>

namespace {

using callerdata_testing::CallerDataTest;

// Every test starts on a desk that has joined a show of 12 lines with a second desk, so posts
// really travel and can be checked at both ends: the cell and record here, and what the other desk
// was sent.
class CallerTextsTest : public CallerDataTest {
protected:
    void SetUp() override {
        CallerDataTest::SetUp();
        joinWithOtherDesk();
    }

    int column(CallerField field) { return desk().DataGrid.colIndex(CallerFieldKey(field)); }

    // The screener types the value into the line's cell and ends the edit.
    void editCell(CallerField field, int line, const QString& value) {
        desk().fields().setField(field, line, value);
        desk().DataGrid.afterEdit.raise(0, line + 1, column(field));
    }
};

TEST_F(CallerTextsTest, anEndedEditGoesOutOnceAndOnlyWhenItDiffersFromTheRecord) {
    // The cases run in order on one line and build on each other. "smith" to "Smith" differs by
    // case alone and goes out; the second "Smith" equals the record and posts nothing. In the
    // posted text T is the field's number and L the line.
    const struct {
        CallerField field;
        const char* value;
        std::vector<std::string> posted;
        const char* record;
    } cases[] = {
        {CallerField::Name, "smith", {"21 T0 L3 'smith'"}, "smith"},
        {CallerField::Name, "Smith", {"21 T0 L3 'Smith'"}, "Smith"},
        {CallerField::Name, "Smith", {}, "Smith"},
        {CallerField::Location, "  Leeds ", {"21 T1 L3 '  Leeds '"}, "  Leeds "},
        {CallerField::Comments, "first call", {"21 T2 L3 'first call'"}, "first call"},
        {CallerField::Phone, "555-0142", {"21 T3 L3 '555-0142'"}, "555-0142"},
        // A cleared cell holds one blank, and that blank goes out.
        {CallerField::Phone, "", {"21 T3 L3 ' '"}, " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        editCell(c.field, 3, QString::fromLatin1(c.value));
        // Each list names the posts of its own case only, so postedToOther must hand over just
        // what came since it was last asked.
        EXPECT_EQ(postedToOther(), c.posted);
        EXPECT_EQ(desk().fields().field(c.field, 3),
                  c.value[0] ? QString::fromLatin1(c.value) : QStringLiteral(" "));
    }
    // The record keeps the last value of each field, blanks included; the phone number was cleared
    // last and is left as one blank.
    EXPECT_EQ(record(3).Name, QStringLiteral("Smith"));
    EXPECT_EQ(record(3).Location, QStringLiteral("  Leeds "));
    EXPECT_EQ(record(3).Comments, QStringLiteral("first call"));
    EXPECT_EQ(record(3).Phone, QStringLiteral(" "));

    const QStringList log = logLines();
    EXPECT_TRUE(log.contains(QStringLiteral("Send To Dll - PostText - "
                                            "Session=0,TextType=Phone,Line=3,Text=555-0142")));
    // Every ended edit is logged with its grid row, the unchanged one too.
    EXPECT_EQ(log.filter(QStringLiteral("Data Field Edited - Line_4:Field_Name=\"Smith\"")).size(),
              2);
    EXPECT_TRUE(log.contains(QStringLiteral("Data Field Changed - Line_4:Field_Name=\"smith\"")));
}

TEST_F(CallerTextsTest, anEditOutsideTheShowsLinesIsOnlyLogged) {
    // Row 0 is the header and would be line -1, so there is no line to store or post.
    desk().DataGrid.afterEdit.raise(0, 0, column(CallerField::Name));
    desk().DataGrid.setRows(25);
    desk().DataGrid.setTextMatrix(13, 0, QStringLiteral("Ann"));
    desk().DataGrid.afterEdit.raise(0, 13, 0);
    EXPECT_TRUE(postedToOther().empty());
    EXPECT_TRUE(record(12).Name.isEmpty());
    EXPECT_TRUE(
        logLines().contains(QStringLiteral("Data Field Edited - Line_13:Field_Name=\"Ann\"")));
}

TEST_F(CallerTextsTest, aReceivedFieldIsStoredWithoutItsBlanksAndShown) {
    // Blanks are cut from both ends for the record, but a tab is kept: "\t555 " is stored as
    // "\t555". A text of blanks alone is stored empty and shown as one blank, by the grid's own
    // rule.
    const struct {
        int type;
        const char* sent;
        const char* stored;
        const char* shown;
    } cases[] = {
        {0, " Ann Lee ", "Ann Lee", "Ann Lee"},
        {1, "Leeds", "Leeds", "Leeds"},
        {2, "   ", "", " "},
        {3, "\t555 ", "\t555", "\t555"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        // Emptied before each post, so the text checked after the loop can only have been set
        // again by a received field.
        desk().StatusIcon.setToolTipText(QString());
        postFromOther(c.type, 5, c.sent);
        syncWithOther();
        const auto field = static_cast<CallerField>(c.type);
        EXPECT_EQ(desk().fields().field(field, 5), QString::fromLatin1(c.shown));
        const CallerRecord& r = record(5);
        // Listed in the order of the type numbers, 0 to 3, so the type received is also the index
        // here.
        const QString stored[] = {r.Name, r.Location, r.Comments, r.Phone};
        EXPECT_EQ(stored[c.type], QString::fromLatin1(c.stored));
    }
    EXPECT_EQ(desk().StatusIcon.toolTipText(),
              QStringLiteral("Connected to Server:  ") + serverAddress());
    // The log takes the text as it arrived, with the blanks around it that the record loses.
    EXPECT_TRUE(logLines().contains(QStringLiteral(
        "Received From Dll - Text - Session=0,Line=5,TextType=Name,Text= Ann Lee ")));
    // Nothing is ever sent in answer to a received field.
    EXPECT_TRUE(postedToOther().empty());
}

TEST_F(CallerTextsTest, aFieldReceivedWhileTheGridIsDisabledReachesOnlyTheRecord) {
    desk().fields().setFldName(2, QStringLiteral("old"));
    // The cell was filled without ending an edit. While the grid is disabled a received name goes
    // to the record and leaves that cell as it was.
    desk().DataGrid.setEnabled(false);
    postFromOther(0, 2, "new");
    syncWithOther();
    EXPECT_EQ(record(2).Name, QStringLiteral("new"));
    EXPECT_EQ(desk().fields().fldName(2), QStringLiteral("old"));
}

TEST_F(CallerTextsTest, receivedLinesOutsideTheRecordsAreIgnoredAndPastTheShowReachOnlyRecords) {
    // Records run from 0 to 23, so -1 and 24 are the nearest lines outside; the extreme integers
    // would show up a line + 1 that overflows.
    const int ignored[] = {-2, -1, 24, 25, 1000000, INT_MIN, INT_MAX};
    for (int line : ignored)
        postFromOther(0, line, "Mallory");
    postFromOther(1, 12, "Leeds");
    syncWithOther();
    EXPECT_TRUE(unhandledErrors().empty());
    for (int line = 0; line < 24; ++line)
        EXPECT_NE(record(line).Name, QStringLiteral("Mallory")) << line;
    for (int row = 0; row < desk().DataGrid.rows(); ++row)
        EXPECT_NE(desk().DataGrid.textMatrix(row, 0), QStringLiteral("Mallory")) << row;
    EXPECT_EQ(record(12).Location, QStringLiteral("Leeds"));
    EXPECT_EQ(desk().DataGrid.rows(), 13);
    EXPECT_TRUE(logLines().contains(
        QStringLiteral("Received From Dll - Text - Session=0,Line=-2,TextType=Name,Text=Mallory")));
}

TEST_F(CallerTextsTest, otherTypesAreOnlyLoggedAndTypeFiveArmsTheStationLossWatch) {
    int armed = 0;
    callerData().ArmStationLossWatch = [&] {
        ++armed;
    };
    postFromOther(7, 3, "seven");
    postFromOther(-1, 3, "minus one");
    syncWithOther();
    EXPECT_EQ(armed, 0);
    // This one comes from the server and not from the other desk, so the test pumps events until
    // the callback has run instead of syncing with that desk.
    serverCommand("text all 5 9 \"anything\"");
    ASSERT_TRUE(pumpUntil([&] { return armed == 1; }));
    const QStringList log = logLines();
    EXPECT_TRUE(log.contains(
        QStringLiteral("Received From Dll - Text - Session=0,Line=3,TextType=7,Text=seven")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("Received From Dll - Text - Session=0,Line=3,TextType=-1,Text=minus one")));
    EXPECT_TRUE(log.contains(QStringLiteral(
        "Received From Dll - Text - Session=0,Line=9,TextType=HB_Disconnect,Text=anything")));
    EXPECT_TRUE(record(3).Name.isEmpty());
}

TEST_F(CallerTextsTest, aRefusedPostReportsTheLinkDownAndKeepsTheNewValue) {
    desk().Scora().Disconnect(QStringLiteral("Disconnect"));
    // The answer must be waiting before the edit, because the message box opens while the edit is
    // being handled.
    dialogs().answerMessageBox(forms::MsgBoxResult::Ok);
    editCell(CallerField::Name, 4, QStringLiteral("Ann"));

    EXPECT_TRUE(unhandledErrors().empty());
    ASSERT_EQ(dialogs().messageBoxes().size(), 1u);
    EXPECT_EQ(dialogs().messageBoxes()[0].prompt, QStringLiteral("Link to server is down!"));
    EXPECT_EQ(desk().StatusIcon.toolTipText(), QStringLiteral("Not Connected To a Server!"));
    // The refused post does not undo the edit: record and cell both keep the new name.
    EXPECT_EQ(record(4).Name, QStringLiteral("Ann"));
    EXPECT_EQ(desk().fields().fldName(4), QStringLiteral("Ann"));
}

} // namespace
