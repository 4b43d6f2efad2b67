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
    // Ticks of the pop-up's hover timer since the pop-up last opened.
    int HoverTicks = 0;
    // The line the grid's "Line" menu acts on: the row of the last right click.
    int ContextLine = 0;
    // The screener is dragging the grid's bottom edge.
    bool GridResizing = false;

    // Lines in the chat history, and keys typed into the chat box since the last send.
    int ChatLineCount = 0;
    int ChatKeyCount = 0;
    // This desk has picked an answer to its own joining; cleared when it announces itself again.
    bool SyncReplyTaken = false;
    // This desk answered a join and has not been picked since: a pick of its
    // DeskId is honoured only then, so a repost follows a join and not every
    // pick that anyone sends.
    bool JoinAnswerOpen = false;
    // Caller logging is switched on ("Enable Logging"), and its database file.
    bool LogEnabled = false;
    QString CallerLogPath;
};
