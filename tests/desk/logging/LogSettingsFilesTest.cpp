// The two settings files: the items and groups of hand-written files (in any
// case of their element names), broken files that change nothing, and the
// indented files the writers produce, which read back unchanged.

#include "desk/logging/LogSettingsFiles.h"

#include "tests/desk/logging/LoggingTestSupport.h"

namespace {

using logging_testing::LoggerTest;

// Tests put hand-written settings files into the logger's folder and call makeLogger, which reads
// them. They then look at the table of log types, the groups and clients, or what still reaches
// the day's log file.
class LogSettingsFilesTest : public LoggerTest {
protected:
    const LogTypeEntry& row(std::int32_t number) const {
        // If findRow gave a negative index for an unknown number, the cast would make it huge and
        // at() would throw, so a wrong number fails the test instead of reading outside the table.
        return logger->arrEnabledLogTypes.rows.at(
            static_cast<std::size_t>(logger->arrEnabledLogTypes.findRow(number)));
    }

    // The messages the day's file holds after one entry of each data procedure.
    QStringList loggedDataEntries() {
        // The file output is on just for these two calls. Two messages mean that both types are
        // logged, one means that a setting stopped the other. Earlier lines of the same day's file
        // would be returned too, so a test that calls this twice removes the file in between.
        logger->setLogToFile(true);
        logger->QuickLog_DataEdited(1, QStringLiteral("NameField"), QStringLiteral("edited"));
        logger->QuickLog_DataChanged(1, QStringLiteral("NameField"), QStringLiteral("changed"));
        logger->setLogToFile(false);
        QStringList messages;
        for (const QString& line : logFileLines())
            messages << line.section(QLatin1Char('\t'), 8);
        return messages;
    }
};

// Compares row by row in table order, so the same rows in another order count as different.
bool sameRows(const LogTypeTable& a, const LogTypeTable& b) {
    if (a.rows.size() != b.rows.size())
        return false;
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        const LogTypeEntry& x = a.rows[i];
        const LogTypeEntry& y = b.rows[i];
        if (x.Number != y.Number || x.Header != y.Header || x.Description != y.Description ||
            x.Enabled != y.Enabled || x.LogGroup != y.LogGroup || x.LogGroupType != y.LogGroupType)
            return false;
    }
    return true;
}

TEST_F(LogSettingsFilesTest, anItemInGroupNoneStopsItsTypeWhateverTheCaseOfTheElementNames) {
    // Besides the case of the names, the files vary the blanks around None, the order of group and
    // number, and the name of the root element; none of these may matter.
    const char* files[] = {
        "<LogSettings><LogItem><Number>2005</Number><LogGroup>None</LogGroup></LogItem></"
        "LogSettings>",
        "<LOGSETTINGS><LOGITEM><NUMBER>2005</NUMBER><LOGGROUP> None "
        "</LOGGROUP></LOGITEM></LOGSETTINGS>",
        "<anyroot><logitem><loggroup>none</loggroup><number>2005</number></logitem></anyroot>",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        writeFolderFile(LogSettingsFileName, file);
        // Each pass logs to the same day's file, so the lines of the pass before would be counted
        // again.
        QFile::remove(folderFile(QStringLiteral("ScoraSysLogs/20240314.txt")));
        makeLogger();
        // The files spell the group None and none, hence the lower case here. The match also shows
        // that the blanks in the second file were trimmed.
        EXPECT_EQ(row(2005).LogGroup.toLower(), QStringLiteral("none"));
        EXPECT_EQ(
            loggedDataEntries(),
            QStringList{QStringLiteral("Data Field Edited - Line_1:Field_NameField=\"edited\"")});
    }
}

TEST_F(LogSettingsFilesTest, anItemOverwritesEveryColumnOfItsRowWithTheDefaultsOfMissingElements) {
    // Row 2004 gets a number and nothing else, so its other columns must be emptied rather than
    // keep their defaults. In row 1001 the second Header wins over the first. Row 1002 has connect
    // in lower case, which is no group type and gives 0, while -1 counts as true. The Other
    // element is not an item, so 1003 keeps its default header.
    writeFolderFile(
        LogSettingsFileName,
        "<LogSettings>\n"
        "  <LogItem><Number>2004</Number></LogItem>\n"
        "  <LogItem><Number>1001</Number><Header>H</Header><Description>D</Description>"
        "<Enabled>false</Enabled><LogGroup>Studio</LogGroup><LogGroupType>Connect</LogGroupType>"
        "<Header>Last</Header></LogItem>\n"
        "  "
        "<LogItem><Number>1002</Number><LogGroupType>connect</LogGroupType><Enabled>-1</Enabled></"
        "LogItem>\n"
        "  <Other><Number>1003</Number></Other>\n"
        "</LogSettings>\n");
    makeLogger();
    const LogTypeEntry& emptied = row(2004);
    EXPECT_TRUE(emptied.Header.isEmpty());
    EXPECT_TRUE(emptied.Description.isEmpty());
    EXPECT_TRUE(emptied.LogGroup.isEmpty());
    EXPECT_FALSE(emptied.Enabled);
    EXPECT_EQ(emptied.LogGroupType, 0);

    EXPECT_EQ(row(1001).Header, QStringLiteral("Last"));
    EXPECT_EQ(row(1001).Description, QStringLiteral("D"));
    EXPECT_FALSE(row(1001).Enabled);
    EXPECT_EQ(row(1001).LogGroup, QStringLiteral("Studio"));
    EXPECT_EQ(row(1001).LogGroupType, 1);
    EXPECT_EQ(row(1002).LogGroupType, 0);
    EXPECT_TRUE(row(1002).Enabled);
    EXPECT_EQ(row(1003).Header, QStringLiteral("ConnectMessage"));

    // A row emptied to group type 0 is still logged.
    EXPECT_EQ(loggedDataEntries().size(), 2);
}

TEST_F(LogSettingsFilesTest, itemsWithoutAKnownPositiveNumberOrWithUnreadableValuesChangeNothing) {
    // The broken items are an unknown number, zero, a negative, a missing and a non-numeric one,
    // an unreadable Enabled, and a number beyond 32 bits. Each asks for group None, so a wrongly
    // accepted one would show in the table. The good item comes last to prove that reading goes on
    // past them.
    writeFolderFile(
        LogSettingsFileName,
        "<LogSettings>"
        "<LogItem><Number>3001</Number><LogGroup>None</LogGroup></LogItem>"
        "<LogItem><Number>0</Number><LogGroup>None</LogGroup></LogItem>"
        "<LogItem><Number>-2002</Number><LogGroup>None</LogGroup></LogItem>"
        "<LogItem><LogGroup>None</LogGroup></LogItem>"
        "<LogItem><Number>abc</Number><LogGroup>None</LogGroup></LogItem>"
        "<LogItem><Number>2002</Number><Enabled>maybe</Enabled><LogGroup>None</LogGroup></LogItem>"
        "<LogItem><Number>99999999999</Number><LogGroup>None</LogGroup></LogItem>"
        "<LogItem><Number>2003</Number><Header>read after the broken ones</Header></LogItem>"
        "</LogSettings>");
    makeLogger();
    LogTypeTable expected = InitializeArray();
    // The row of 2003 in the default table. Its item names just a header, so the description and
    // group become empty, Enabled false and the group type 0.
    expected.rows[9] =
        LogTypeEntry{2003, QStringLiteral("read after the broken ones"), {}, false, {}, 0};
    EXPECT_TRUE(sameRows(logger->arrEnabledLogTypes, expected));
}

TEST_F(LogSettingsFilesTest, brokenFilesAreIgnoredAndLeaveTheTableAndListsAsTheyWere) {
    // An element left open, an empty file, plain text, and an end tag that does not match its
    // start.
    const char* brokenFiles[] = {"<LogSettings><LogItem><Number>2002</Number>", "",
                                 "not xml at all", "<a></b>"};
    for (const char* broken : brokenFiles) {
        SCOPED_TRACE(broken);
        writeFolderFile(LogSettingsFileName, broken);
        writeFolderFile(LogGroupsFileName, broken);
        makeLogger();
        EXPECT_TRUE(sameRows(logger->arrEnabledLogTypes, InitializeArray()));
        EXPECT_TRUE(logger->collSysLogGroups.empty());

        // A new logger has no groups, so the check above cannot tell ignored from cleared. Here a
        // group is put in first and both files are read again; it must still be there.
        clsSysLogGroup kept;
        kept.strLogGroupName = QStringLiteral("kept");
        logger->collSysLogGroups = {kept};
        logger->ReadLogGroupSettings();
        logger->ReadLogSettings();
        ASSERT_EQ(logger->collSysLogGroups.size(), 1u);
        EXPECT_EQ(logger->collSysLogGroups[0].strLogGroupName, QStringLiteral("kept"));
    }
}

TEST_F(LogSettingsFilesTest, theGroupsFileGivesGroupsAndOnlyTheClientsSpelledClient) {
    // Group elements match in any case, but a client must be spelled Client exactly, so client and
    // CLIENT are left out. Each ItemName starts a new object, also within one IncludedObject, and
    // an ItemID belongs to the name before it.
    writeFolderFile(
        LogGroupsFileName,
        "<Whatever>"
        "<GROUP><Name>Studio</Name><Description>On air</Description>"
        "<LogGroupType>Callwright</LogGroupType>"
        "<IncludedObject><ItemName>Desk A</ItemName><ItemID>7</ItemID>"
        "<ItemName>Desk B</ItemName></IncludedObject>"
        "<includedobject><itemname>Desk C</itemname><itemid>9</itemid></includedobject></GROUP>"
        "<group/>"
        "<ClientObjects>"
        "<Client><Name>Viewer</Name><Address>10.0.0.5</Address><ClientType>12.5 "
        "units</ClientType></Client>"
        "<client><Name>lower</Name></client>"
        "<CLIENT><Name>upper</Name></CLIENT>"
        "<Client><Name>too big</Name><ClientType>99999999999</ClientType></Client>"
        "<Client><Name>no number</Name><ClientType>abc</ClientType></Client>"
        "</ClientObjects>"
        "<Unknown/>"
        "</Whatever>");
    makeLogger();
    ASSERT_EQ(logger->collSysLogGroups.size(), 2u);
    const clsSysLogGroup& studio = logger->collSysLogGroups[0];
    EXPECT_EQ(studio.strLogGroupName, QStringLiteral("Studio"));
    EXPECT_EQ(studio.strLogGroupDescription, QStringLiteral("On air"));
    EXPECT_EQ(studio.LogGroupType, 2);
    ASSERT_EQ(studio.arrObjects.size(), 3u);
    EXPECT_EQ(studio.arrObjects[0].name, QStringLiteral("Desk A"));
    EXPECT_EQ(studio.arrObjects[0].id, QStringLiteral("7"));
    EXPECT_EQ(studio.arrObjects[1].name, QStringLiteral("Desk B"));
    // Desk B has no ItemID of its own and must not inherit the 7 of Desk A.
    EXPECT_TRUE(studio.arrObjects[1].id.isEmpty());
    EXPECT_EQ(studio.arrObjects[2].id, QStringLiteral("9"));
    const clsSysLogGroup& empty = logger->collSysLogGroups[1];
    EXPECT_TRUE(empty.strLogGroupName.isEmpty());
    EXPECT_EQ(empty.LogGroupType, 0);
    // A group without objects still holds one entry, whereas Studio has exactly its three named
    // ones.
    EXPECT_EQ(empty.arrObjects.size(), 1u);

    QStringList clients;
    for (const auto& client : logger->collSysLogClients)
        clients << client.strClientName + QLatin1Char('=') + QString::number(client.enmClientType);
    // The type is read from the leading number, so "12.5 units" gives 12 and "abc" gives 0.
    // 99999999999 does not fit, and that client is dropped altogether.
    EXPECT_EQ(clients, (QStringList{QStringLiteral("Viewer=12"), QStringLiteral("no number=0")}));
    EXPECT_EQ(logger->collSysLogClients[0].strClientAddress, QStringLiteral("10.0.0.5"));
}

TEST_F(LogSettingsFilesTest, aGroupsFileWithoutGroupsStopsTheTypesThatNeedAGroup) {
    writeFolderFile(LogSettingsFileName,
                    "<LogSettings><LogItem><Number>2005</Number><LogGroup>Studio</LogGroup>"
                    "<LogGroupType>Callwright</LogGroupType></LogItem></LogSettings>");
    // The group is spelled studio here and Studio in the item, and both messages are still logged,
    // so the names match without regard to case.
    writeFolderFile(LogGroupsFileName, "<LogGroups><Group><Name>studio</Name></Group></LogGroups>");
    makeLogger();
    EXPECT_EQ(loggedDataEntries().size(), 2);

    QFile::remove(folderFile(QStringLiteral("ScoraSysLogs/20240314.txt")));
    // The settings file stays as it was; just the groups file changes. With no group left, the
    // type that asks for Studio is stopped and one message remains.
    writeFolderFile(LogGroupsFileName, "<LogGroups><ClientObjects/></LogGroups>");
    makeLogger();
    EXPECT_TRUE(logger->collSysLogGroups.empty());
    EXPECT_EQ(loggedDataEntries().size(), 1);
}

TEST_F(LogSettingsFilesTest, filesAreReadInTheAnsiCodePageWhateverTheirDeclarationSays) {
    // The bytes E9 and 80 are not valid UTF-8 where they stand. In Windows code page 1252 they are
    // é and the euro sign, so the expected header shows that the declaration was passed over.
    writeFolderFile(LogSettingsFileName,
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                    "<LogSettings><LogItem><Number>2002</Number><Header>Caf\xe9 "
                    "\x80</Header></LogItem></LogSettings>");
    makeLogger();
    EXPECT_EQ(row(2002).Header, QStringLiteral(u"Caf\u00e9 \u20ac"));
}

TEST_F(LogSettingsFilesTest, theWrittenSettingsFileIsIndentedAndReadsBackUnchanged) {
    makeLogger();
    // A line break and the characters that XML reserves must survive the way out and back; the
    // emptied header of the next row checks the short form of an empty element.
    logger->arrEnabledLogTypes.rows[3].Header = QStringLiteral("Two\r\nlines & <more>");
    logger->arrEnabledLogTypes.rows[4].Header.clear();
    // A copy, because the later makeLogger replaces the logger whose table was written.
    const LogTypeTable written = logger->arrEnabledLogTypes;
    logger->WriteLogSettings();

    QFile file(folderFile(LogSettingsFileName));
    // Opened without the Text flag, so the carriage returns stay in the bytes and the line ends
    // can be checked.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("<LogSettings>\r\n"
                                "  <LogItem>\r\n"
                                "    <Number>1001</Number>\r\n"
                                "    <Header>ConnectMessage</Header>\r\n"
                                "    <Description>Disconnect_PortClosedRemotely</Description>\r\n"
                                "    <Enabled>True</Enabled>\r\n"
                                "    <LogGroup>ALL</LogGroup>\r\n"
                                "    <LogGroupType>Connect</LogGroupType>\r\n"
                                "  </LogItem>\r\n"
                                "  <LogItem>\r\n"));
    EXPECT_TRUE(text.contains("    <Header/>\r\n"));
    EXPECT_TRUE(text.endsWith("    <LogGroupType>Callwright</LogGroupType>\r\n"
                              "  </LogItem>\r\n"
                              "</LogSettings>\r\n"));
    // One item for each row of the table, disabled or not.
    EXPECT_EQ(text.count("<LogItem>"), 14);

    makeLogger();
    EXPECT_TRUE(sameRows(logger->arrEnabledLogTypes, written));
}

TEST_F(LogSettingsFilesTest, theWrittenGroupsFileReadsBackUnchanged) {
    makeLogger();
    clsSysLogGroup group;
    group.strLogGroupName = QStringLiteral("Studio");
    group.strLogGroupDescription = QStringLiteral("On air");
    group.LogGroupType = 1;
    // Three objects go in: a full one, one whose name is just blanks, and one without an ID. The
    // blank one is dropped when writing, so Desk B moves from index 2 to 1.
    group.arrObjects = {{QStringLiteral("Desk A"), QStringLiteral("7")},
                        {QStringLiteral("  "), QStringLiteral("8")},
                        {QStringLiteral("Desk B"), {}}};
    // The second group is empty and must still be written, or the count of groups would not come
    // back as 2.
    logger->collSysLogGroups = {group, clsSysLogGroup{}};
    logger->collSysLogClients = {clsSysLogClientApp{QStringLiteral("Viewer"), QStringLiteral("d"),
                                                    QStringLiteral("10.0.0.5"), -3}};
    logger->WriteLogGroupSettings();

    makeLogger();
    ASSERT_EQ(logger->collSysLogGroups.size(), 2u);
    const clsSysLogGroup& read = logger->collSysLogGroups[0];
    EXPECT_EQ(read.strLogGroupName, QStringLiteral("Studio"));
    EXPECT_EQ(read.strLogGroupDescription, QStringLiteral("On air"));
    EXPECT_EQ(read.LogGroupType, 1);
    ASSERT_EQ(read.arrObjects.size(), 2u); // a blank item name is not written
    EXPECT_EQ(read.arrObjects[1].name, QStringLiteral("Desk B"));
    ASSERT_EQ(logger->collSysLogClients.size(), 1u);
    // A negative client type keeps its sign through the file.
    EXPECT_EQ(logger->collSysLogClients[0].enmClientType, -3);
    EXPECT_EQ(logger->collSysLogClients[0].strClientAddress, QStringLiteral("10.0.0.5"));
}

// The two functions are not full inverses: values other than 1 and 2 are named Unknown, and a name
// that is not matched exactly, case included, gives 0. That is why a LogGroupType of connect in a
// settings file ends up as 0.
TEST(LogGroupTypes, namesAndValuesOfTheGroupTypes) {
    EXPECT_EQ(GetGroupTypeName(1), QStringLiteral("Connect"));
    EXPECT_EQ(GetGroupTypeName(2), QStringLiteral("Callwright"));
    EXPECT_EQ(GetGroupTypeName(3), QStringLiteral("Unknown"));
    EXPECT_EQ(GetGroupTypeName(0), QStringLiteral("Unknown"));
    EXPECT_EQ(GetGroupTypeValue(QStringLiteral("Connect")), 1);
    EXPECT_EQ(GetGroupTypeValue(QStringLiteral("Callwright")), 2);
    EXPECT_EQ(GetGroupTypeValue(QStringLiteral("connect")), 0);
    EXPECT_EQ(GetGroupTypeValue(QStringLiteral("None")), 0);
    EXPECT_EQ(GetGroupTypeValue(QString()), 0);
}

} // namespace
