// The logger: the entries of the QuickLog family, the filter by message type,
// the daily file with its commit and roll-over, and failures that stay inside.

#include "desk/logging/clsSysLogger.h"
#include "desk/logging/LocalAddress.h"

#include "tests/desk/logging/LoggingTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using namespace std::chrono_literals;
using logging_testing::LoggerTest;
using logging_testing::StreamClient;
using logging_testing::waitUntil;

// Feeds entries to a clsSysLogger, through the QuickLog procedures or SysLogData, and reads back
// what reached the daily file or a connected stream client. The test clock starts at 09:00:00 on
// 2024-03-14, and file lines are readable once a commit has run, so the tests advance the clock or
// switch the output off before they read. A file line is the tick count followed by tab-separated
// fields with the message last; a stream line lacks the tick count. Several tests make the disk or
// the folder fail and check that the logger carries on.
class SysLoggerTest : public LoggerTest {
protected:
    // The day's file after the commit has put every line on disk.
    QStringList committedLines() {
        // The commit falls due 2500 ms after the first entry still waiting, so one advance covers
        // all entries logged before it. Entries logged afterwards carry the later time.
        clock().advance(2500ms);
        return logFileLines();
    }

    QString lineAfterTick(const QString& type, const QString& source,
                          const QString& message) const {
        // Builds the line without its tick count, which the caller puts in front. The local
        // address depends on the machine, so it is asked for here and gets the same change of
        // blanks to underscores that the logger makes.
        return QStringLiteral("2024-03-14\t09:00:00\thub.example:9998\t6\t") + type +
               QLatin1Char('\t') + source + QLatin1Char('\t') +
               QString(localIPAddress()).replace(' ', '_') + QLatin1Char('\t') + message;
    }
};

TEST_F(SysLoggerTest, eachQuickLogProcedureWritesItsTypeSourceAndMessage) {
    auto& log = makeLogger();
    log.setLogToFile(true);
    const struct {
        std::function<void()> call;
        const char* type;
        const char* source;
        QString message;
    } cases[] = {
        {[&] {
             log.QuickLog_SendToDll(QStringLiteral("PostLineButton - Session=0,Line=2,Column=1"));
         },
         "2002", "Scora35Client:UserEvents",
         QStringLiteral("Send To Dll - PostLineButton - Session=0,Line=2,Column=1")},
        {[&] {
             log.QuickLog_ReceivedFromDll(
                 QStringLiteral("Line State - Session=0,Line=3,Column=1,State=OnAir,Time=12"));
         },
         "2003", "Scora35Client:Dll",
         QStringLiteral(
             "Received From Dll - Line State - Session=0,Line=3,Column=1,State=OnAir,Time=12")},
        {[&] {
             log.QuickLog_DataEdited(4, QStringLiteral("NameField"), QStringLiteral("Ann Lee"));
         },
         "2004", "Scora35Client:DataGrid",
         QStringLiteral("Data Field Edited - Line_4:Field_NameField=\"Ann Lee\"")},
        {[&] {
             // A raw line break would split one entry over two lines of the file, so CR and LF are
             // written out as text: 555, CR, LF, 0100 becomes 555/CR/LF0100. The last chat case
             // shows that a lone LF or CR is replaced by itself too.
             log.QuickLog_DataChanged(5, QStringLiteral("PhoneNoField"),
                                      QStringLiteral("555\r\n0100"));
         },
         "2005", "Scora35Client:DataGrid",
         QStringLiteral("Data Field Changed - Line_5:Field_PhoneNoField=\"555/CR/LF0100\"")},
        {[&] { log.QuickLog_ChatEdited(QStringLiteral("hello\r\nthere")); }, "2006",
         "Scora35Client:ChatWindow", QStringLiteral("Chat Window Edited - \"hello/CR/LFthere\"")},
        {[&] { log.QuickLog_ChatChanged(QStringLiteral("a\nb\rc")); }, "2007",
         "Scora35Client:ChatWindow", QStringLiteral("Chat Window added - \"a/LFb/CRc\"")},
    };
    QStringList expected;
    for (const auto& c : cases) {
        c.call();
        // The clock does not move during the loop, so every line has the same tick count of 1000
        // and the same time.
        expected << QStringLiteral("1000\t") +
                        lineAfterTick(QLatin1String(c.type), QLatin1String(c.source), c.message);
    }
    EXPECT_EQ(committedLines(), expected);
}

TEST_F(SysLoggerTest, withEveryOutputOffNothingIsWrittenAnywhere) {
    auto& log = makeLogger();
    log.setLogToFile(true);
    log.setLogToFile(false);
    log.QuickLog_SendToDll(QStringLiteral("OpenControl"));
    // An entry that goes to no output must not start the commit delay either.
    EXPECT_FALSE(log.isCommitPending());
    EXPECT_TRUE(logFileBytes().isEmpty());
}

TEST_F(SysLoggerTest, blanksOfTheSourceAndAddressBecomeUnderscoresAndTheMessageKeepsItsOwn) {
    auto& log = makeLogger();
    log.setLogToFile(true);
    clsSystemLogEntry entry;
    entry.strLogDate = QStringLiteral("2024-03-14");
    entry.strLogTime = QStringLiteral("09:00:00");
    // This field keeps its blank, while the source and the remote address, filled below, have
    // theirs replaced. The entry is built by hand because the QuickLog procedures set these fields
    // themselves.
    entry.strServerIP = QStringLiteral("hub one");
    entry.enmMessageType = 9000;
    entry.strMessageSource = QStringLiteral("My Source");
    entry.strRemoteDeviceConn = QStringLiteral("10.0.0.1 x");
    // The message may contain the field separator, so a reader has to take everything from the
    // ninth field to the end as the message.
    entry.strMessage = QStringLiteral("two  blanks\tand a tab");
    log.SysLogData(entry);
    EXPECT_EQ(committedLines(),
              QStringList{QStringLiteral(
                  "1000\t2024-03-14\t09:00:00\thub one\t6\t9000\tMy_Source\t10.0.0.1_x\t"
                  "two  blanks\tand a tab")});
}

// Which types pass the filter: the table rows, the groups and the 8999/9000 rule.
TEST_F(SysLoggerTest, theFilterFollowsTheRowGroupAndGroupType) {
    auto& log = makeLogger();
    log.setLogToFile(true);
    // Studio is the only group that exists during the loop; Newsroom in the table stands for a row
    // that names a missing group.
    clsSysLogGroup studio;
    studio.strLogGroupName = QStringLiteral("Studio");
    log.collSysLogGroups = {studio};
    // A row takes precedence over the rule for types without one: 8999 passes with no row but is
    // held back by a row in group None, while 9500 passes even there. For a named group the type
    // decides: with type 2 the group must exist, with type 0 a missing group still passes, and
    // type 3 is held back although its group exists.
    const struct {
        const char* what;
        std::int32_t type;
        const char* logGroup; // null: the type has no row
        SysLogGroupType groupType;
        bool passes;
    } cases[] = {
        {"8999 without a row", 8999, nullptr, 0, true},
        {"9000 without a row", 9000, nullptr, 0, true},
        {"another type without a row", 3001, nullptr, 0, false},
        {"9500 in group None", 9500, "None", 1, true},
        {"8999 in group None", 8999, "None", 0, false},
        {"None in capitals", 2002, "NONE", 0, false},
        {"None although a group of that name exists", 2003, "none", 2, false},
        {"All in any case", 2004, "aLL", 1, true},
        {"a group that exists, type 1", 2005, "STUDIO", 1, true},
        {"a group that exists, type 2", 2006, "studio", 2, true},
        {"a missing group, type 2", 2007, "Newsroom", 2, false},
        {"a missing group, type 0", 1001, "Newsroom", 0, true},
        {"an existing group, type 3", 1002, "Studio", 3, false},
    };
    QStringList expected;
    for (const auto& c : cases) {
        // Each case sees at most its own row; one left from the case before could change the
        // result of a type that should have none.
        log.arrEnabledLogTypes.rows.clear();
        if (c.logGroup)
            log.arrEnabledLogTypes.rows.push_back(
                LogTypeEntry{c.type, {}, {}, false, QString::fromLatin1(c.logGroup), c.groupType});
        clsSystemLogEntry entry;
        entry.strLogDate = QStringLiteral("2024-03-14");
        entry.enmMessageType = c.type;
        // The message carries the name of the case, so the comparison at the end shows which case
        // passed or was held back wrongly.
        entry.strMessage = QString::fromLatin1(c.what);
        log.SysLogData(entry);
        if (c.passes)
            expected << QString::fromLatin1(c.what);
    }
    QStringList messages;
    // Fields count from 0, so 8 is the message, and without an end field section() returns all
    // that follows, tabs included.
    for (const QString& line : committedLines())
        messages << line.section(QLatin1Char('\t'), 8);
    EXPECT_EQ(messages, expected);
}

TEST_F(SysLoggerTest, tenEntriesWithinASecondAreCommittedOnce2500msAfterTheFirst) {
    auto& log = makeLogger();
    log.setLogToFile(true);
    // The entries come at 0, 100 and so on to 900 ms, and the loop ends at 1000. Another 1499 ms
    // makes 2499, still pending, and the last millisecond reaches 2500. If each entry restarted
    // the delay, the commit would come only at 3400.
    for (int i = 0; i < 10; ++i) {
        log.QuickLog_SendToDll(QStringLiteral("entry %1").arg(i));
        clock().advance(100ms);
    }
    EXPECT_TRUE(log.isCommitPending());
    EXPECT_TRUE(logFileBytes().isEmpty()) << "lines are not flushed one by one";
    clock().advance(1499ms);
    EXPECT_TRUE(log.isCommitPending());
    clock().advance(1ms);
    EXPECT_FALSE(log.isCommitPending());
    EXPECT_EQ(logFileLines().size(), 10);
}

TEST_F(SysLoggerTest, theFirstEntryAfterMidnightGoesToTheNewDaysFile) {
    auto& log = makeLogger();
    log.setLogToFile(true);
    clock().advance(14h + 59min + 59s); // 23:59:59
    log.QuickLog_SendToDll(QStringLiteral("late"));
    // The commit for the late entry falls due at 00:00:01.5, already in the new day, and its line
    // must still be in the old day's file. The next entry is logged at 00:00:05 and moves the
    // logger to the new file.
    clock().advance(6s);
    log.QuickLog_SendToDll(QStringLiteral("early"));
    clock().advance(2500ms);
    const QStringList today = logFileLines();
    const QStringList tomorrow = logFileLines(QStringLiteral("20240315.txt"));
    ASSERT_EQ(today.size(), 1);
    ASSERT_EQ(tomorrow.size(), 1);
    EXPECT_TRUE(today[0].contains(QLatin1String("\t2024-03-14\t23:59:59\t")));
    EXPECT_TRUE(tomorrow[0].contains(QLatin1String("\t2024-03-15\t00:00:05\t")));
    EXPECT_EQ(log.logFilePath(), folderFile(QStringLiteral("ScoraSysLogs/20240315.txt")));
}

TEST_F(SysLoggerTest, theTickCountIsWrittenAsASigned32BitNumber) {
    // The 32 bits are read as two's complement: from 2'147'483'648 on, the written number is the
    // count minus 4'294'967'296, so 4'294'967'295 becomes -1.
    const struct {
        std::uint32_t tickCount;
        const char* written;
    } cases[] = {{0, "0"},
                 {2'147'483'647u, "2147483647"},
                 {2'147'483'648u, "-2147483648"},
                 {4'294'967'295u, "-1"}};
    auto& log = makeLogger();
    log.setLogToFile(true);
    QStringList expected;
    for (const auto& c : cases) {
        // Each case logs one entry under a clock of its own with the wanted tick count, then puts
        // the fixture's clock back. The date is the same each time, so all lines land in one daily
        // file.
        auto clock = std::make_shared<forms::testing::ManualClock>(
            QDateTime(QDate(2024, 3, 14), QTime(9, 0, 0)), c.tickCount);
        const auto previous = forms::setDeskClock(clock);
        log.QuickLog_SendToDll(QStringLiteral("tick"));
        forms::setDeskClock(previous);
        expected << QString::fromLatin1(c.written);
    }
    // Switching the output off puts the waiting lines on disk, so no advance of the clock is
    // needed before reading.
    log.setLogToFile(false);
    QStringList written;
    for (const QString& line : logFileLines())
        written << line.section(QLatin1Char('\t'), 0, 0);
    EXPECT_EQ(written, expected);
}

TEST_F(SysLoggerTest, aLogFolderThatCannotBeMadeLeavesTheOutputOffAndTheItemUnchecked) {
    // The working folder is a file, so nothing can be made below it.
    writeFolderFile(QStringLiteral("notafolder"), "x");
    session.strAppFolder = folderFile(QStringLiteral("notafolder/"));
    auto& log = makeLogger();
    log.setLogToFile(true);
    EXPECT_FALSE(log.LogToFile());
    EXPECT_FALSE(menus.mnuLogToFile.isChecked());
    log.QuickLog_SendToDll(QStringLiteral("nowhere"));

    // The same logger works once the folder is right, because the folder is looked up again at
    // each switching on. A failed attempt must not leave a state that blocks the next one.
    session.strAppFolder = appFolder();
    log.setLogToFile(true);
    EXPECT_TRUE(log.LogToFile());
    EXPECT_TRUE(menus.mnuLogToFile.isChecked());
}

TEST_F(SysLoggerTest, aFullDiskCostsTheFileItsLinesAndTheStreamStillGetsThem) {
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    // The folder has to exist before the link can be placed in it. The day's file then leads to a
    // device where every write fails for lack of space, so the logger opens it normally and fails
    // only on writing.
    ASSERT_TRUE(QDir(appFolder()).mkdir(QStringLiteral("ScoraSysLogs")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"),
                            folderFile(QStringLiteral("ScoraSysLogs/20240314.txt"))));
    auto& log = makeLogger();
    log.setLogToFile(true);
    log.setLogToPort(true);
    StreamClient client(log.stream()->listeningPort());
    ASSERT_TRUE(client.isConnected());
    const QString big(20000, QLatin1Char('x')); // beyond the file's buffer: the write itself fails
    for (int i = 0; i < 5; ++i)
        log.QuickLog_SendToDll(big);
    // The commit runs on a file whose writes have failed; the entry after it shows that the stream
    // does not depend on the outcome.
    clock().advance(2500ms);
    log.QuickLog_SendToDll(QStringLiteral("after the commit"));
    // Five big lines and the one after the commit make six, so index 5 is the last.
    const QStringList lines = client.waitForLines(6);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[5].endsWith(QLatin1String("Send To Dll - after the commit")));
    EXPECT_TRUE(unhandledErrors().empty());
}

TEST_F(SysLoggerTest, aCommitThatCannotReopenTheFileIsRetriedByTheNextEntry) {
    auto& log = makeLogger();
    log.setLogToFile(true);
    log.setLogToPort(true);
    StreamClient client(log.stream()->listeningPort());
    // A line goes only to clients already accepted, so logging earlier could lose the first line
    // for this client.
    ASSERT_TRUE(waitUntil([&] { return log.stream()->connectionCount() == 1; }));
    log.QuickLog_SendToDll(QStringLiteral("before"));
    // The folder goes away: the commit cannot open the file again.
    ASSERT_TRUE(QDir(folderFile(QStringLiteral("ScoraSysLogs"))).removeRecursively());
    clock().advance(2500ms);
    // This entry tries to open the file and fails, as the folder is still missing; the stream gets
    // it all the same.
    log.QuickLog_SendToDll(QStringLiteral("lost for the file only"));
    ASSERT_TRUE(QDir(appFolder()).mkdir(QStringLiteral("ScoraSysLogs")));
    // The folder is back, so this entry opens a new file. It holds only this line: the first went
    // with the removed folder, and the second was never written to a file.
    log.QuickLog_SendToDll(QStringLiteral("after"));

    const QStringList streamed = client.waitForLines(3);
    ASSERT_EQ(streamed.size(), 3);
    EXPECT_TRUE(streamed[1].endsWith(QLatin1String("Send To Dll - lost for the file only")));
    const QStringList lines = committedLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QLatin1String("Send To Dll - after")));
}

TEST_F(SysLoggerTest, whatTheLogMakesIsTheOwnersAloneAndWhatExistsKeepsItsMode) {
    using P = QFileDevice;
    const auto ownerOnly = P::ReadOwner | P::WriteOwner;
    const auto folderOwnerOnly = ownerOnly | P::ExeOwner;
    // An administrator's modes: the group reads the logs, others see the folder.
    const auto sharedFolder =
        folderOwnerOnly | P::ReadGroup | P::ExeGroup | P::ReadOther | P::ExeOther;
    const auto sharedFile = ownerOnly | P::ReadGroup;
    // Qt also reports the rights of the current user as separate flags; the mask leaves those out,
    // so that only owner, group and others are compared.
    const auto modeOf = [&](const QString& relativePath) {
        return QFileInfo(folderFile(relativePath)).permissions() &
               (folderOwnerOnly | P::ReadGroup | P::WriteGroup | P::ExeGroup | P::ReadOther |
                P::WriteOther | P::ExeOther);
    };
    const QString folder = QStringLiteral("ScoraSysLogs");
    const QString file = QStringLiteral("ScoraSysLogs/20240314.txt");
    // The modes are both what the test sets on things that exist already and what it expects at
    // the end. In the second case the folder is shared, yet the new file in it must still be the
    // owner's alone.
    const struct {
        const char* name;
        bool folderExists;
        bool fileExists;
        QFileDevice::Permissions folderMode;
        QFileDevice::Permissions fileMode;
    } cases[] = {
        {"a fresh folder", false, false, folderOwnerOnly, ownerOnly},
        {"an existing folder", true, false, sharedFolder, ownerOnly},
        {"an existing folder and file", true, true, sharedFolder, sharedFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left, so that the flags of this case alone decide what
        // exists.
        QDir(folderFile(folder)).removeRecursively();
        if (c.folderExists) {
            ASSERT_TRUE(QDir(appFolder()).mkdir(folder));
            ASSERT_TRUE(QFile::setPermissions(folderFile(folder), c.folderMode));
        }
        if (c.fileExists) {
            QFile existing(folderFile(file));
            ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
            existing.close();
            ASSERT_TRUE(QFile::setPermissions(folderFile(file), c.fileMode));
        }

        auto& log = makeLogger();
        log.setLogToFile(true);
        log.QuickLog_SendToDll(QStringLiteral("one line"));
        // The commit opens the file again.
        EXPECT_EQ(committedLines().size(), 1);
        log.QuickLog_SendToDll(QStringLiteral("another"));
        // Two lines after the second commit show that opening the file again adds to it instead of
        // emptying it.
        EXPECT_EQ(committedLines().size(), 2);
        EXPECT_EQ(modeOf(folder), c.folderMode);
        EXPECT_EQ(modeOf(file), c.fileMode);
        // The file output is off before the next case removes the folder.
        log.setLogToFile(false);
    }
}

TEST_F(SysLoggerTest, switchingTheFileOnTwiceOpensItOnceAndOffWhileOffDoesNothing) {
    auto& log = makeLogger();
    log.setLogToFile(false);
    EXPECT_FALSE(menus.mnuLogToFile.isChecked());
    log.setLogToFile(true);
    log.QuickLog_SendToDll(QStringLiteral("one"));
    // An entry is still waiting for its commit here; switching on again must neither lose it nor
    // write it twice, so the file ends with two lines.
    log.setLogToFile(true);
    log.QuickLog_SendToDll(QStringLiteral("two"));
    EXPECT_EQ(committedLines().size(), 2);
    EXPECT_TRUE(menus.mnuLogToFile.isChecked());
}

} // namespace
