#pragma once

// The caller data of every line slot, and the chat and pop-up values that go
// with the caller grid.

#include "desk/state/LineBoardState.h"

#include <QString>

// The call on one line slot: the caller fields as every desk of the show last
// heard them, and the times of the call as texts.
struct CallerRecord {
    QString Name;
    QString Location;
    QString Phone;
    QString Comments;
    QString TimeReceived;
    QString TimeOnHold;
    QString TimeOnAir;
    QString TimeAnswered;
    QString TotalElapsed;
};

struct CallerDataState {
    PerLineSlot<CallerRecord> CallerRecords;
    // The line of the open comment pop-up and the line under the pointer, -1 for none.
    int PopupLine = -1;
    int HoverLine = -1;
    // The line the grid's "Line" context menu acts on, set by a right click on a data row.
    std::int32_t ContextLine = 0;
    int ChatLineCount = 0;
    // Caller logging is switched on ("Enable Logging"), and its database file.
    bool LogEnabled = false;
    QString CallerLogPath;
};
