// A database is one file: what a copy of it alone holds is every row, nothing
// stays beside it once it is closed, and a file that an earlier build left in
// write-ahead-log mode is folded back into one file when it is opened.

#include "tests/platform/dao/DaoTestSupport.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace dao::testing {
namespace {

// The header's write version: 1 for a rollback journal, 2 for a write-ahead log.
int writeVersionOf(const QString& file)
{
    QFile database(file);
    if (!database.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray header = database.read(20);
    return header.size() == 20 ? header.at(18) : -1;
}

// A connection of an earlier build, which put every database it opened in
// write-ahead-log mode. With the automatic checkpoint off, its rows stay in
// the log until the last connection closes.
class EarlierBuildConnection {
public:
    explicit EarlierBuildConnection(const QString& file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
        db.setDatabaseName(file);
        EXPECT_TRUE(db.open());
        run(QStringLiteral("PRAGMA journal_mode = WAL"));
        run(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    }
    ~EarlierBuildConnection()
    {
        QSqlDatabase::database(Name, false).close();
        QSqlDatabase::removeDatabase(Name);
    }
    EarlierBuildConnection(const EarlierBuildConnection&) = delete;
    EarlierBuildConnection& operator=(const EarlierBuildConnection&) = delete;

    void append(const QString& prefix, int rows)
    {
        for (int n = 0; n < rows; ++n)
            run(QStringLiteral("INSERT INTO [Caller Records] ([Caller Name]) VALUES ('%1-%2')")
                    .arg(prefix)
                    .arg(n));
    }
    int rowCount()
    {
        QSqlQuery query = run(QStringLiteral("SELECT COUNT(*) FROM [Caller Records]"));
        return query.next() ? query.value(0).toInt() : -1;
    }

private:
    static constexpr const char* Name = "earlier-build";

    QSqlQuery run(const QString& sql)
    {
        QSqlQuery query(QSqlDatabase::database(Name, false));
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
        return query;
    }
};

class OneFileTest : public DaoTest {
protected:
    void SetUp() override { createCallerLog(file()); }
    QString file() const { return path(QStringLiteral("calls.db")); }
    // The names of the folder's files, in order, joined by blanks.
    std::string filesInFolder() const
    {
        return QDir(path(QString()))
            .entryList(QDir::Files | QDir::Hidden, QDir::Name)
            .join(QLatin1Char(' '))
            .toStdString();
    }
};

TEST_F(OneFileTest, aCopyOfTheFileAloneHoldsEveryRowAndAClosedDatabaseIsOneFile)
{
    constexpr int Rows = 24;
    // A desk's viewer and another desk have the file open while one desk writes.
    const auto viewer = DBEngine::workspaces(0).openDatabase(file());
    const auto otherDesk = DBEngine::workspaces(0).openDatabase(file());
    const auto writer = DBEngine::workspaces(0).openDatabase(file());
    appendCallerRows(*writer, QStringLiteral("A"), Rows);
    EXPECT_EQ(viewer->openRecordset(QStringLiteral("Caller Records"))->recordCount(), Rows);
    EXPECT_EQ(callerNamesInCopyOf(file()).size(), Rows) << "a copy taken while the desks run";
    for (const char* beside : {"-wal", "-shm"})
        EXPECT_FALSE(QFile::exists(file() + QLatin1String(beside))) << beside;

    writer->close();
    otherDesk->close();
    viewer->close();
    EXPECT_EQ(filesInFolder(), "calls.db");
    const QStringList names = callerNamesInCopyOf(file());
    ASSERT_EQ(names.size(), Rows);
    EXPECT_EQ(names.first(), QStringLiteral("A-0"));
    EXPECT_EQ(names.last(), QStringLiteral("A-23"));
}

TEST_F(OneFileTest, aDeskProgramThatEndsWithTheFileOpenLeavesItAsOneFile)
{
    // The desk program ends at once when its main window has unloaded, its
    // forms and their data controls still holding the caller log.
    QProcess desk;
    desk.start(QStringLiteral(DAO_LOG_WRITER),
               {file(), QStringLiteral("A"), QStringLiteral("24"), QStringLiteral("end")});
    ASSERT_TRUE(desk.waitForFinished(100000));
    EXPECT_EQ(desk.exitCode(), 0) << desk.readAllStandardError().toStdString();
    EXPECT_EQ(filesInFolder(), "calls.db");
    EXPECT_EQ(callerNamesInCopyOf(file()).size(), 24);
}

TEST_F(OneFileTest, aFileLeftInWriteAheadLogModeIsFoldedBackWhenOpenedAndKeepsItsRows)
{
    constexpr int Rows = 24;
    const struct {
        const char* name;
        QStringList leftBeside;
    } cases[] = {
        {"the log and its shared memory, left after a normal end", {"-wal", "-shm"}},
        {"the log alone, left by a killed desk", {"-wal"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // What the earlier build left: its files copied while it still had
        // them open, the rows all in the log.
        const QTemporaryDir earlier;
        const QString earlierFile = earlier.filePath(QStringLiteral("calls.db"));
        createCallerLog(earlierFile);
        const QString left = path(QStringLiteral("left.db"));
        {
            EarlierBuildConnection desk(earlierFile);
            desk.append(QStringLiteral("A"), Rows);
            for (const QString& suffix : QStringList{QString()} + c.leftBeside)
                ASSERT_TRUE(QFile::copy(earlierFile + suffix, left + suffix))
                    << suffix.toStdString();
        }
        ASSERT_EQ(writeVersionOf(left), 2);
        ASSERT_TRUE(callerNamesInCopyOf(left).isEmpty()) << "the rows are in the log";

        const auto db = DBEngine::workspaces(0).openDatabase(left);
        EXPECT_EQ(writeVersionOf(left), 1);
        for (const char* beside : {"-wal", "-shm"})
            EXPECT_FALSE(QFile::exists(left + QLatin1String(beside))) << beside;
        EXPECT_EQ(db->openRecordset(QStringLiteral("Caller Records"))->recordCount(), Rows);
        appendCallerRows(*db, QStringLiteral("B"), 1);
        db->close();

        EXPECT_EQ(filesInFolder(), "calls.db left.db");
        const QStringList names = callerNamesInCopyOf(left);
        ASSERT_EQ(names.size(), Rows + 1);
        EXPECT_EQ(names.at(Rows - 1), QStringLiteral("A-23"));
        EXPECT_EQ(names.last(), QStringLiteral("B-0"));
        QFile::remove(left);
    }
}

TEST_F(OneFileTest, aFileAnEarlierBuildStillHoldsInLogModeOpensAndIsFoldedBackOnceFree)
{
    {
        EarlierBuildConnection earlierDesk(file());
        earlierDesk.append(QStringLiteral("A"), 2);
        // It cannot be folded back while the earlier desk has it open: this
        // desk works in the log's mode meanwhile and loses nothing.
        const auto db = DBEngine::workspaces(0).openDatabase(file());
        EXPECT_EQ(db->openRecordset(QStringLiteral("Caller Records"))->recordCount(), 2);
        appendCallerRows(*db, QStringLiteral("B"), 1);
        EXPECT_EQ(earlierDesk.rowCount(), 3);
        db->close();
    }
    const auto db = DBEngine::workspaces(0).openDatabase(file());
    EXPECT_EQ(writeVersionOf(file()), 1);
    EXPECT_EQ(db->openRecordset(QStringLiteral("Caller Records"))->recordCount(), 3);
    db->close();
    EXPECT_EQ(filesInFolder(), "calls.db");
}

} // namespace
} // namespace dao::testing
