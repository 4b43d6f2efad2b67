// Table-type recordsets: position, moving, editing, Null values, field sizes.

#include "tests/platform/dao/DaoTestSupport.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QDate>
#include <QLocale>

namespace dao::testing {
namespace {

// A schedule file with one show's table, opened.
class RecordsetTest : public DaoTest {
protected:
    // The recordset is opened while the table is still empty, so each test starts without a
    // current record.
    void SetUp() override
    {
        db = DBEngine::workspaces(0).createDatabase(path(QStringLiteral("schedule.db")),
                                                    QLatin1String(dbLangGeneral));
        addScheduleTable(*db, QStringLiteral("Morning Show"));
        rs = db->openRecordset(QStringLiteral("Morning Show"), dbOpenTable);
    }

    // AddRecord of the schedule: five blanks, SchedulerEnabled left Null, then MoveLast.
    void addRecord(const QString& start = QStringLiteral(" "))
    {
        rs->addNew();
        for (const char* field : {"ShowStartTime", "ShowStopTime", "EventStop", "EventDescription"})
            rs->setValue(QLatin1String(field), QStringLiteral(" "));
        rs->setValue(QStringLiteral("EventStart"), start);
        rs->update();
        // update leaves the current record where it was, so without this move callers would not
        // stand on the row just added.
        rs->moveLast();
    }

    // Reads the current record, or the pending edit while there is one. Without a current record
    // the engine's error passes through, which some tests rely on.
    QString start() const { return rs->value(QStringLiteral("EventStart")).toString(); }

    std::shared_ptr<Database> db;
    // Declared after db, so it is released before the database it was opened from.
    std::shared_ptr<Recordset> rs;
};

TEST_F(RecordsetTest, anEmptyTableIsAtBothEndsAndHasNoCurrentRecord)
{
    EXPECT_TRUE(rs->bof());
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->recordCount(), 0);
    // Moving, editing and reading all fail with the same error on an empty table. The calls are
    // kept as functions so that one loop can check them.
    for (const auto& call : std::initializer_list<std::function<void()>>{
             [&] { rs->moveFirst(); }, [&] { rs->moveLast(); }, [&] { rs->moveNext(); },
             [&] { rs->edit(); },
             [&] {
                 rs->value(QStringLiteral("EventStart"));
             }})
        EXPECT_EQ(errorNumberOf(call), errors::NoCurrentRecord);
}

TEST_F(RecordsetTest, recordsAreVisitedInTheOrderTheyWereAdded)
{
    // The times are deliberately out of order, so a recordset sorted by value would fail the check
    // below.
    for (const char* time : {"09:00:00", "08:00:00", "10:00:00"})
        addRecord(QLatin1String(time));
    EXPECT_EQ(rs->recordCount(), 3);

    rs->moveFirst();
    QStringList seen;
    while (!rs->eof()) {
        seen.append(start());
        // Stepping off the last record is allowed and sets eof; only the next step beyond it
        // raises an error.
        rs->moveNext();
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("09:00:00"), QStringLiteral("08:00:00"),
                                 QStringLiteral("10:00:00")}));
    // Being past the end does not set bof when the table has rows. Both are true together only
    // when it is empty.
    EXPECT_FALSE(rs->bof());
    EXPECT_EQ(errorNumberOf([&] { rs->moveNext(); }), errors::NoCurrentRecord);
    EXPECT_EQ(errorNumberOf([&] { start(); }), errors::NoCurrentRecord);

    rs->moveLast();
    rs->movePrevious();
    EXPECT_EQ(start(), QStringLiteral("08:00:00"));
    // From 08:00:00, the second row, the first step reaches 09:00:00 and the second goes before
    // the first row, which sets bof without an error.
    rs->movePrevious();
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());
    EXPECT_FALSE(rs->eof());
}

TEST_F(RecordsetTest, afterAddingTheCurrentRecordStaysWhereItWas)
{
    addRecord(QStringLiteral("09:00:00"));
    rs->moveFirst();
    rs->addNew();
    rs->setValue(QStringLiteral("EventStart"), QStringLiteral("11:00:00"));
    rs->update();
    // Neither addNew nor update moves to the new row; it takes the moveLast below to reach it.
    EXPECT_EQ(start(), QStringLiteral("09:00:00"));
    rs->moveLast();
    EXPECT_EQ(start(), QStringLiteral("11:00:00"));
}

TEST_F(RecordsetTest, aFieldNeverAssignedIsNullAndAnAssignedBlankIsNot)
{
    addRecord();
    const QVariant enabled = rs->value(QStringLiteral("SchedulerEnabled"));
    EXPECT_TRUE(enabled.isNull());
    EXPECT_FALSE(rs->value(QStringLiteral("EventStart")).isNull());
    EXPECT_EQ(start(), QStringLiteral(" "));

    rs->edit();
    rs->setValue(QStringLiteral("SchedulerEnabled"), QStringLiteral("True"));
    // An empty QVariant stores Null, so a field that held a blank can be set back to Null.
    rs->setValue(QStringLiteral("EventDescription"), QVariant());
    rs->update();
    EXPECT_EQ(rs->value(QStringLiteral("schedulerenabled")).toString(), QStringLiteral("True"));
    EXPECT_TRUE(rs->value(QStringLiteral("EventDescription")).isNull());
}

TEST_F(RecordsetTest, aValueLongerThanItsFieldIsRefusedWhenAssigned)
{
    // Each field is tried at its exact width and one character over. SchedulerEnabled was created
    // without a size and so takes 255.
    const struct {
        const char* field;
        int length;
        bool fits;
    } cases[] = {
        {"ShowStartTime", 20, true},     {"ShowStartTime", 21, false},
        {"EventStart", 15, true},        {"EventStart", 16, false},
        {"EventDescription", 20, true},  {"EventDescription", 21, false},
        {"SchedulerEnabled", 255, true}, {"SchedulerEnabled", 256, false},
    };
    addRecord();
    for (const auto& c : cases) {
        // Resets the field to one blank, so that a refused value shows as length 1. Otherwise the
        // 16-character case of EventStart would find the 15 characters stored by the case before
        // it.
        rs->edit();
        rs->setValue(QLatin1String(c.field), QStringLiteral(" "));
        rs->update();
        rs->edit();
        const QString text(c.length, QLatin1Char('x'));
        // The length is checked on assignment, not in update. The refusal leaves the edit open
        // with the old blank in it, so the update below still succeeds.
        const std::int32_t error =
            errorNumberOf([&] { rs->setValue(QLatin1String(c.field), text); });
        EXPECT_EQ(error, c.fits ? 0 : errors::FieldTooSmall) << c.field << " " << c.length;
        rs->update();
        const QString stored = rs->value(QLatin1String(c.field)).toString();
        EXPECT_EQ(stored.size(), c.fits ? c.length : 1) << c.field << " " << c.length;
    }
}

TEST_F(RecordsetTest, writingNeedsAddNewOrEditAndMovingDropsAPendingEdit)
{
    addRecord(QStringLiteral("09:00:00"));
    // There is a current record here, so the error comes only from the missing addNew or edit.
    EXPECT_EQ(
        errorNumberOf([&] { rs->setValue(QStringLiteral("EventStart"), QStringLiteral("1")); }),
        errors::UpdateWithoutAddNewOrEdit);
    EXPECT_EQ(errorNumberOf([&] { rs->update(); }), errors::UpdateWithoutAddNewOrEdit);
    EXPECT_EQ(errorNumberOf([&] { rs->value(QStringLiteral("NoSuchField")); }),
              errors::ItemNotFound);

    rs->edit();
    rs->setValue(QStringLiteral("EventStart"), QStringLiteral("10:00:00"));
    EXPECT_EQ(start(), QStringLiteral("10:00:00")); // the edit buffer
    // The table has a single row, so this moves to the record it is already on, and the pending
    // edit is dropped all the same.
    rs->moveFirst();
    EXPECT_EQ(start(), QStringLiteral("09:00:00"));
    EXPECT_EQ(rs->editMode(), EditMode::None);
}

TEST_F(RecordsetTest, aDateIsStoredAsTheShortDateText)
{
    rs->addNew();
    const QDate day(2026, 3, 7);
    rs->setValue(QStringLiteral("EventDescription"), day);
    rs->update();
    rs->moveFirst();
    // The expected text comes from the system locale at run time, so the check does not depend on
    // one country's date format.
    EXPECT_EQ(rs->value(QStringLiteral("EventDescription")).toString(),
              QLocale::system().toString(day, QLocale::ShortFormat));
}

TEST_F(RecordsetTest, bookmarksReturnToARecordAndObserversHearOfWrites)
{
    std::vector<std::pair<RecordChange, qint64>> heard;
    // The callback holds a reference to the local heard, while rs belongs to the fixture and
    // outlives it. The subscription therefore has to end before the test returns.
    const int subscription = rs->subscribe(
        [&](RecordChange change, qint64 bookmark) { heard.emplace_back(change, bookmark); });
    addRecord(QStringLiteral("09:00:00"));
    // addRecord has just moved to the new row, so this is the bookmark of the 09:00:00 record.
    const qint64 first = rs->bookmark();
    addRecord(QStringLiteral("10:00:00"));
    rs->setBookmark(first);
    EXPECT_EQ(start(), QStringLiteral("09:00:00"));
    rs->edit();
    rs->setValue(QStringLiteral("EventStop"), QStringLiteral("09:30:00"));
    rs->update();
    rs->unsubscribe(subscription);
    // Added after unsubscribing, so it must not be heard.
    addRecord();

    // Two additions and one edit. Moving by bookmark is not reported.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], std::make_pair(RecordChange::Added, first));
    EXPECT_EQ(heard[1].first, RecordChange::Added);
    EXPECT_EQ(heard[2], std::make_pair(RecordChange::Changed, first));
    // Reads a row by its bookmark while the current record is another one. Index 4 is EventStop,
    // as fields count from 0 in the order addScheduleTable appends them.
    EXPECT_EQ(rs->values(first).at(4).toString(), QStringLiteral("09:30:00"));
    // No row has this bookmark, and the error is the same as for a deleted record.
    EXPECT_EQ(errorNumberOf([&] { rs->setBookmark(9999); }), errors::RecordDeleted);
}

} // namespace
} // namespace dao::testing
