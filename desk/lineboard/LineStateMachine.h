#pragma once

// The desk's answer to the server's line reports. A lamp never changes when
// the screener presses a button: the press goes to the server, and these
// handlers show what the server then reports. Each report is logged, then
// recorded in the per-line tables (state, its start, the hold and on-air
// periods, the call's times) and shown (lamp, row colour, Dial button).
//
// Reports come from the server and are checked before they touch anything:
// a line that is not one of the joined show's, a column outside 0 to 3, or a
// column of the second hybrid pair on a 24-line show is logged and dropped.
//
// Thread: the GUI thread, one event at a time.

#include <QString>

#include <cstdint>

struct DeskState;
struct LineBoardContext;

// Line `nLine` on hybrid column `nColumn` is now in state `nLineState`, and
// has been for `lElapsedTimeSec` seconds.
void SendLineState(LineBoardContext& board, std::int32_t nSession, std::int32_t nLine,
                   std::int32_t nColumn, std::int32_t nLineState, std::int32_t lElapsedTimeSec);

// A new call rings on line `nLine`; `strCallerId` is empty when the telephone
// system has no number. The ring animation paints the lamp.
void SendRingLine(LineBoardContext& board, std::int32_t nSession, const QString& strCallerId,
                  std::int32_t nLine);

// The calls of the slots from `firstSlot` to 23 are forgotten: their state,
// times, periods, direction and caller data. For lines that are gone (the
// 24-line layout given up), whose reports will never come.
void ForgetCallsFromSlot(DeskState& state, int firstSlot);
