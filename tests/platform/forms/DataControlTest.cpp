// The data control and its bound grid on a caller-log file: Refresh binds,
// the grid shows and edits the same recordset the desk writes through, and a
// row written while the viewer is open shows at once.

#include "tests/platform/forms/FormsTest.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Form.h"

#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

namespace forms::testing {
namespace {

// These tests drive a form whose grid is bound to a data control, against a database file built
// anew in a temporary folder for each test. The path under test runs from bind(), which points the
// control at a file and table and refreshes it, to the recordset the control then holds, to the
// model behind the grid. Checks are made at both ends: shown() reads what the grid displays, while
// inFile() reopens the file and reads what was stored.
const QString CallerRecords = QStringLiteral("Caller Records");

class CallerDataViewer final : public Form {
public:
    CallerDataViewer()
        : Form(QStringLiteral("CallerDataViewer"))
    {
    }

    // Declared before the grid, so it is constructed first and destroyed last.
    DataControl Data1{*this, QStringLiteral("Data1")};
    DBGrid DBGrid1{*this, QStringLiteral("DBGrid1")};

protected:
    // Sets no database name and no record source; those come from bind(). The grid reaches down to
    // 6375 and so overlaps the control, which lies between 6000 and 6345.
    void design() override
    {
        move(0, 0, 14010, 6405);
        Data1.move(0, 6000, 2000, 345);
        DBGrid1.move(0, 0, 13995, 6375);
        DBGrid1.setDataSource(Data1);
    }
};

class DataControlTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        const auto db =
            dao::DBEngine::workspaces(0).createDatabase(path(QStringLiteral("calls.db")));
        // A definition gets its fields first and is then appended to the database, which must
        // happen before openRecordset() can find the table by name.
        dao::TableDef table = db->createTableDef(CallerRecords);
        for (const char* name : {"Date", "Caller Name", "Phone Number"})
            table.fields().append(table.createField(QLatin1String(name), dao::dbText));
        db->tableDefs().append(table);
        dao::TableDef narrow = db->createTableDef(QStringLiteral("Morning Show"));
        // The size of 20 matters: the refused-value test writes 21 characters to this field.
        narrow.fields().append(
            narrow.createField(QStringLiteral("EventDescription"), dao::dbText, 20));
        db->tableDefs().append(narrow);
        const auto log = db->openRecordset(CallerRecords);
        // Only the name is set, so Date and Phone Number stay Null in both rows. Smith becomes
        // record 0 and Jones record 1, the positions the tests count on.
        for (const char* name : {"Smith", "Jones"}) {
            log->addNew();
            log->setValue(QStringLiteral("Caller Name"), QLatin1String(name));
            log->update();
        }
    }

    QString path(const QString& name) const { return m_folder.filePath(name); }
    // Errors are not caught here but pass to the caller, which the failed-refresh test relies on.
    void bind(const QString& file, const QString& table = CallerRecords)
    {
        viewer.Data1.setDatabaseName(file);
        viewer.Data1.setRecordSource(table);
        viewer.Data1.refresh();
    }
    // Asks the widget for its model on each call, so no test holds a model pointer across a new
    // bind. The cast is unchecked and needs the grid's widget to be a QTableView.
    QAbstractItemModel* shown()
    {
        return static_cast<QTableView*>(viewer.DBGrid1.widget())->model();
    }
    // The value as a fresh connection reads it from the file.
    QString inFile(int record, const QString& field, const QString& table = CallerRecords)
    {
        // record counts from zero: 2 means moveFirst() and two moveNext() calls, hence the third
        // row. The record must exist, as the end of the table is not checked.
        const auto db = dao::DBEngine::workspaces(0).openDatabase(path(QStringLiteral("calls.db")));
        const auto rs = db->openRecordset(table);
        rs->moveFirst();
        for (int i = 0; i < record; ++i)
            rs->moveNext();
        return rs->value(field).toString();
    }

    // Declared before the viewer, so the viewer is gone before the folder and its files are
    // removed.
    QTemporaryDir m_folder;
    CallerDataViewer viewer;
};

TEST_F(DataControlTest, refreshShowsTheTableInTheBoundGrid)
{
    EXPECT_EQ(viewer.DBGrid1.visibleRows(), 0);
    // Before the first refresh there is no recordset to hand out, and asking for one raises an
    // error instead of returning null.
    EXPECT_THROW(viewer.Data1.recordset(), RuntimeError);
    bind(path(QStringLiteral("calls.db")));
    viewer.show();
    EXPECT_EQ(viewer.DBGrid1.columnHeaders(),
              (QStringList{QStringLiteral("Date"), QStringLiteral("Caller Name"),
                           QStringLiteral("Phone Number")}));
    ASSERT_EQ(shown()->rowCount(), 2);
    EXPECT_EQ(shown()->index(1, 1).data().toString(), QStringLiteral("Jones"));
    EXPECT_EQ(viewer.DBGrid1.cellText(0, 2), QString()); // Null shows empty
}

TEST_F(DataControlTest, aRowWrittenThroughTheRecordsetShowsInTheOpenGrid)
{
    bind(path(QStringLiteral("calls.db")));
    viewer.show();
    // This is the control's own recordset, not a second one on the same table, so the grid has to
    // follow its changes without another refresh().
    const std::shared_ptr<dao::Recordset> log = viewer.Data1.recordset();
    log->addNew();
    log->setValue(QStringLiteral("Caller Name"), QStringLiteral("Unscreened Caller"));
    log->setValue(QStringLiteral("Phone Number"), QStringLiteral("5551234"));
    log->update();

    // Two rows from SetUp() and the new one. The new row is the last, at index 2 in the model and
    // in the file alike.
    ASSERT_EQ(shown()->rowCount(), 3);
    EXPECT_EQ(shown()->index(2, 1).data().toString(), QStringLiteral("Unscreened Caller"));
    EXPECT_EQ(inFile(2, QStringLiteral("Phone Number")), QStringLiteral("5551234"));
}

TEST_F(DataControlTest, anEditInTheGridIsStoredInTheFile)
{
    bind(path(QStringLiteral("calls.db")));
    viewer.show();
    EXPECT_TRUE(shown()->setData(shown()->index(0, 1), QStringLiteral("Smythe"), Qt::EditRole));
    EXPECT_EQ(shown()->index(0, 1).data().toString(), QStringLiteral("Smythe"));
    EXPECT_EQ(inFile(0, QStringLiteral("Caller Name")), QStringLiteral("Smythe"));
    // The neighbouring row is read too, to show that the edit was written to its own record only.
    EXPECT_EQ(inFile(1, QStringLiteral("Caller Name")), QStringLiteral("Jones"));
}

TEST_F(DataControlTest, aValueTheFieldRefusesIsReportedAndTheCellKeepsTheFilesValue)
{
    bind(path(QStringLiteral("calls.db")), QStringLiteral("Morning Show"));
    // Kept in a variable because its edit mode is checked after the refused edit. The table starts
    // empty, so the row added here is record 0.
    const auto schedule = viewer.Data1.recordset();
    schedule->addNew();
    schedule->setValue(QStringLiteral("EventDescription"), QStringLiteral("News"));
    schedule->update();
    viewer.show();
    // Queued before the edit, because the message box opens inside setData() and needs its answer
    // then.
    dialogs().answerMessageBox(MsgBoxResult::Ok);

    EXPECT_FALSE(
        shown()->setData(shown()->index(0, 0), QString(21, QLatin1Char('x')), Qt::EditRole));

    ASSERT_EQ(dialogs().messageBoxes().size(), 1u);
    // The prompt begins with the error number, followed by a dash.
    EXPECT_TRUE(dialogs().messageBoxes()[0].prompt.startsWith(QLatin1String("3163 - ")));
    EXPECT_EQ(shown()->index(0, 0).data().toString(), QStringLiteral("News"));
    EXPECT_EQ(inFile(0, QStringLiteral("EventDescription"), QStringLiteral("Morning Show")),
              QStringLiteral("News"));
    // The refused edit must be dropped, not left pending on the shared recordset.
    EXPECT_EQ(schedule->editMode(), dao::EditMode::None);
}

TEST_F(DataControlTest, aFailedRefreshRaisesTheEnginesErrorAndKeepsTheBinding)
{
    bind(path(QStringLiteral("calls.db")));
    QFile notes(path(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // The file has to exist and hold something, so that it is refused for its format and not as
    // missing.
    notes.write(QByteArray("not a database, just notes\n").repeated(100));
    notes.close();
    const struct {
        QString file;
        QString table;
        std::int32_t number;
    } cases[] = {
        {path(QStringLiteral("missing.db")), CallerRecords, dao::errors::FileNotFound},
        {QString(), CallerRecords, dao::errors::FileNotFound},
        {path(QStringLiteral("calls.db")), QStringLiteral("Late Show"),
         dao::errors::ObjectNotFound},
        {path(QStringLiteral("notes.txt")), CallerRecords, dao::errors::UnrecognizedFormat},
    };
    // All cases run on the same viewer, so each failure follows the earlier ones and the first
    // good binding must outlast them all.
    for (const auto& c : cases) {
        try {
            bind(c.file, c.table);
            ADD_FAILURE() << c.file.toStdString() << " bound";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), c.number) << c.file.toStdString();
        }
        // Checked after each case: still the two caller rows, and still the recordset of the first
        // bind.
        EXPECT_EQ(viewer.DBGrid1.visibleRows(), 2);
        EXPECT_EQ(viewer.Data1.recordset()->name(), CallerRecords);
    }
}

TEST_F(DataControlTest, aNewLoadStartsUnbound)
{
    bind(path(QStringLiteral("calls.db")));
    // The form object and its controls outlive the unload; what must go is the recordset and the
    // rows the grid showed.
    viewer.unload();
    settle();
    EXPECT_FALSE(viewer.Data1.hasRecordset());
    EXPECT_EQ(viewer.DBGrid1.visibleRows(), 0);
}

} // namespace
} // namespace forms::testing
