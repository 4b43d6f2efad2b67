#pragma once

// Caller fields between the desks of a show: an edited cell goes to every
// desk once its edit ends and only when it differs from what they were last
// told; a field received from another desk is stored and shown. Also the main
// window's handler of every text the server relays (SendText).
//
// A received text never ends or corrupts the desk: a line outside the 24
// caller records is ignored after the log entry, and only the lines of the
// joined show have cells.
//
// Thread: the GUI thread.

#include <QString>

#include <cstdint>

struct CallerDataDesk;

// The cell's edit has ended (Row is the grid row, line + 1).
void DataGrid_AfterEdit(CallerDataDesk& desk, std::int32_t Row, std::int32_t Col);
void DataGrid_CellChanged(CallerDataDesk& desk, std::int32_t Row, std::int32_t Col);

// Types 0 to 3 a caller field, 4 a chat line, 5 the loss of the attached
// Helmboard station; any other type is only logged.
void Scora_SendText(CallerDataDesk& desk, std::int32_t nSession, std::int32_t nTextType,
                    const QString& strText, std::int32_t nLine);
