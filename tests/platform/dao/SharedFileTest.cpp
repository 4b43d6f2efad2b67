// One file shared by several connections and processes: what one writes is in
// the file when its call returns, and two desks writing at once lose no row.

#include "tests/platform/dao/DaoTestSupport.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QProcess>
#include <QSet>

namespace dao::testing {
namespace {

class SharedFileTest : public DaoTest {
protected:
    void SetUp() override { createCallerLog(file()); }
    QString file() const { return path(QStringLiteral("calls.db")); }
};

TEST_F(SharedFileTest, aRowIsInTheFileWhenUpdateReturnsAndOtherRecordsetsSeeIt)
{
    const auto writer = DBEngine::workspaces(0).openDatabase(file());
    const auto reader = DBEngine::workspaces(0).openDatabase(file());
    const auto log = writer->openRecordset(QStringLiteral("Caller Records"));
    const auto view = reader->openRecordset(QStringLiteral("Caller Records"));
    ASSERT_TRUE(view->eof());

    log->addNew();
    log->setValue(QStringLiteral("Caller Name"), QStringLiteral("Smith"));
    log->update();

    EXPECT_EQ(view->recordCount(), 1);
    view->moveFirst();
    EXPECT_EQ(view->value(QStringLiteral("Caller Name")).toString(), QStringLiteral("Smith"));
    // Nothing waits in the writer: closing it loses nothing, and a new
    // connection reads the row from the file.
    writer->close();
    const auto again = DBEngine::workspaces(0).openDatabase(file());
    EXPECT_EQ(again->openRecordset(QStringLiteral("Caller Records"))->recordCount(), 1);
}

// A killed process leaves what it handed the system in the system's cache:
// this shows that nothing of a committed row waits in the writer once its
// update has returned, not that the row is on the disk (which only a machine
// that stops would show).
TEST_F(SharedFileTest, committedRowsSurviveTheDeathOfTheirWriter)
{
    constexpr int Rows = 20;
    QProcess writer;
    writer.start(QStringLiteral(DAO_LOG_WRITER),
                 {file(), QStringLiteral("A"), QString::number(Rows), QStringLiteral("stay")});
    ASSERT_TRUE(writer.waitForReadyRead(100000)) << writer.readAllStandardError().toStdString();
    ASSERT_EQ(writer.readAllStandardOutput().trimmed(), QByteArray("written"));
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished(100000));

    // The rows are in the file itself: a copy of it alone, taken before any
    // other program opened it again, holds every one.
    const QStringList names = callerNamesInCopyOf(file());
    ASSERT_EQ(names.size(), Rows);
    EXPECT_EQ(names.first(), QStringLiteral("A-0"));
    EXPECT_EQ(names.last(), QStringLiteral("A-19"));
    const auto db = DBEngine::workspaces(0).openDatabase(file());
    EXPECT_EQ(db->openRecordset(QStringLiteral("Caller Records"))->recordCount(), Rows);
}

TEST_F(SharedFileTest, twoDesksWritingAtOnceLoseNoRow)
{
    constexpr int Rows = 150;
    QProcess deskA;
    QProcess deskB;
    deskA.start(QStringLiteral(DAO_LOG_WRITER),
                {file(), QStringLiteral("A"), QString::number(Rows)});
    deskB.start(QStringLiteral(DAO_LOG_WRITER),
                {file(), QStringLiteral("B"), QString::number(Rows)});
    ASSERT_TRUE(deskA.waitForFinished(100000));
    ASSERT_TRUE(deskB.waitForFinished(100000));
    EXPECT_EQ(deskA.exitCode(), 0) << deskA.readAllStandardError().toStdString();
    EXPECT_EQ(deskB.exitCode(), 0) << deskB.readAllStandardError().toStdString();

    const auto db = DBEngine::workspaces(0).openDatabase(file());
    const auto log = db->openRecordset(QStringLiteral("Caller Records"));
    EXPECT_EQ(log->recordCount(), 2 * Rows);
    QSet<QString> names;
    for (log->moveFirst(); !log->eof(); log->moveNext())
        names.insert(log->value(QStringLiteral("Caller Name")).toString());
    EXPECT_EQ(names.size(), 2 * Rows);
    EXPECT_TRUE(names.contains(QStringLiteral("A-149")) && names.contains(QStringLiteral("B-0")));
}

} // namespace
} // namespace dao::testing
