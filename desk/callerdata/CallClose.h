#pragma once

// The end of a call on a line: the main window's handler of the link
// control's drop event, which the line board also runs for every Idle report.
// It closes the call's timing, shows the line idle, writes one row for the
// call into the caller log while caller logging is on, and clears the line's
// caller data. A call reaches it twice (the drop event, then Idle) and an idle
// line again with every full update: a close leaves nothing of the call on
// its slot, so a later pass finds no call and writes no row.
//
// A caller log that cannot be written never ends the desk: the line is
// cleared all the same, caller logging is switched off, and the user is told
// once, after everything else.
//
// Thread: the GUI thread, one event at a time; the box may let other events run.

#include <QString>

#include <cstdint>

struct LineBoardContext;
class CallerDataViewer;

// nLine is a line number (0-based), not a slot; a line outside the joined
// show is logged and changes nothing else.
void SendDropLine(LineBoardContext& board, CallerDataViewer& viewer, std::int32_t nSession,
                  const QString& strCallerId, std::int32_t nLine);

// The link has gone with calls up: no drop will come for them, and the board
// is about to forget them. Each open call is closed here as a drop at this
// moment would close it, its row written while caller logging is on however
// short the call, so that nothing typed for it goes with the link. The row
// reads as any finished call's, ended at the loss: "Total Elapsed Time" runs
// to the loss, and a hold or on-air period still open ends there.
void LogCallsCutOffByLinkLoss(LineBoardContext& board, CallerDataViewer& viewer);
