/*
 * Holds the built-in table of message types and translates between group type numbers and their
 * names. The table is searched from the front, so a row index stays good only while no row before
 * it is added or removed. The two name functions mirror each other for 1 and 2 alone: any other
 * number becomes "Unknown", which reads back as 0.
 */
#include "desk/logging/LogTypes.h"

// The result is an index into rows, not a type number: in the built-in table 2001 gives 7, as 1001
// to 1007 fill rows 0 to 6.
int LogTypeTable::findRow(std::int32_t number) const {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].Number == number)
            return static_cast<int>(row);
    }
    return -1;
}

QString GetGroupTypeName(SysLogGroupType enmGroupType) {
    switch (enmGroupType) {
    case 1:
        return QStringLiteral("Connect");
    case 2:
        return QStringLiteral("Callwright");
    default:
        return QStringLiteral("Unknown");
    }
}

SysLogGroupType GetGroupTypeValue(const QString& GroupName) {
    if (GroupName == QLatin1String("Connect"))
        return 1;
    if (GroupName == QLatin1String("Callwright"))
        return 2;
    return 0;
}

LogTypeTable InitializeArray() {
    struct BuiltIn {
        std::int32_t number;
        const char* header;
        const char* description;
        SysLogGroupType groupType;
    };
    static constexpr BuiltIn builtIns[] = {
        {1001, "ConnectMessage", "Disconnect_PortClosedRemotely", 1},
        {1002, "ConnectMessage", "Disconnect_Timeout", 1},
        {1003, "ConnectMessage", "Disconnect_Normal", 1},
        {1004, "ConnectMessage", "ConnectAttempt", 1},
        {1005, "ConnectMessage", "ConnectSucceeded", 1},
        {1006, "ConnectMessage", "ConnectFailed", 1},
        {1007, "ConnectMessage", "LoginFailure", 1},
        {2001, "ScoraEvent", "LogEngineStarted", 2},
        {2002, "ScoraEvent", "SendToDLL", 2},
        {2003, "ScoraEvent", "ReceivedFromDLL", 2},
        {2004, "ScoraEvent", "DataGridTextEntered", 2},
        {2005, "ScoraEvent", "DataGridTextChanged", 2},
        {2006, "ScoraEvent", "ChatTextEntered", 2},
        {2007, "ScoraEvent", "ChatTextChanged", 2},
    };
    LogTypeTable table;
    for (const auto& b : builtIns) {
        table.rows.push_back(LogTypeEntry{b.number, QString::fromLatin1(b.header),
                                          QString::fromLatin1(b.description), false,
                                          QStringLiteral("ALL"), b.groupType});
    }
    // Rows go in with Enabled false and get their value here from the group: "ALL" is not "None",
    // so the whole table ends up enabled.
    for (auto& row : table.rows)
        row.Enabled = row.LogGroup != QLatin1String("None");
    return table;
}
