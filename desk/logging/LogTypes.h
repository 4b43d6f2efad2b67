#pragma once

// The message types of the application log and its groups: the table of known
// types (arrEnabledLogTypes) with its fourteen built-in rows, the group types
// and their names, the log groups and the client objects of the groups file.
//
// The table is a plain vector of rows, numbered from 0: findRow gives the first
// row of a number, or -1.
//
// Thread: the GUI thread.

#include <QString>

#include <cstdint>
#include <vector>

using SysLogMessageType = std::int32_t;

// 0 no group type, 1 connection messages, 2 the desk's own events.
using SysLogGroupType = std::int32_t;

struct LogTypeEntry {
    std::int32_t Number = 0;
    QString Header;
    QString Description;
    bool Enabled = false;
    QString LogGroup;
    SysLogGroupType LogGroupType = 0;
};

class LogTypeTable {
public:
    std::vector<LogTypeEntry> rows;

    // The first row from row 0 whose Number equals number; -1 when none does.
    int findRow(std::int32_t number) const;
};

// One included object of a log group: its name and its ID, both texts.
struct IncludedObject {
    QString name;
    QString id;
};

class clsSysLogGroup {
public:
    SysLogGroupType LogGroupType = 0;
    // A new group's table holds one empty row.
    std::vector<IncludedObject> arrObjects{IncludedObject{}};
    QString strLogGroupName;
    QString strLogGroupDescription;
};

class clsSysLogClientApp {
public:
    QString strClientName;
    QString strClientDescription;
    QString strClientAddress;
    std::int32_t enmClientType = 0;
};

// "Connect" for 1, "Callwright" for 2, "Unknown" otherwise.
QString GetGroupTypeName(SysLogGroupType enmGroupType);
// Exact, with case: "Connect" 1, "Callwright" 2, anything else 0.
SysLogGroupType GetGroupTypeValue(const QString& GroupName);

// The built-in table: fourteen rows, all in the group "ALL" and enabled.
LogTypeTable InitializeArray();
