#pragma once

// The comment pop-up: a multi-line box (PopUpText) laid over a long comment
// when the pointer has rested on it (MouseTimer, armed by the grid), in which
// the screener reads and edits the whole comment. When it closes, a changed
// comment goes into the cell, the caller record and, as a caller text, to
// every desk of the show.
//
// An edit made in the box is never thrown away: wherever the box is put away
// without closing (the pointer leaves for the window's surface, another grid
// column, the dial or record button), a text that differs from the cell is
// committed first.
//
// Thread: the GUI thread.

struct CallerDataDesk;

// The hover timer's tick: the fourth since the pop-up last opened opens it on
// HoverLine and switches the timer off.
void MouseTimer_Timer(CallerDataDesk& desk);
// Opens the pop-up over HoverLine's comment, in that line's style; an open
// one is closed first.
void ShowCommentPopup(CallerDataDesk& desk);
// Commits and closes the pop-up while it is shown: its text goes into the
// cell, and a comment that differs from the record is stored, logged and
// posted. Called when the box loses the focus, when another comment opens,
// when the pointer rests on a short comment of another line, and when the
// line rings or its call ends.
void CloseCommentPopup(CallerDataDesk& desk);
void PopUpText_LostFocus(CallerDataDesk& desk);
// The controls were placed anew (Flip Line Controls): an open pop-up moves
// with its comment's cell, its text as typed.
void FollowCommentCell(CallerDataDesk& desk);
// The pointer has moved where no comment is: the hover timer stops and the
// box is put away (committed when its text differs from the cell). The main
// window's own MouseMove, the grid over another column, and the dial and
// record buttons' MouseMove.
void HideCommentPopupOnHover(CallerDataDesk& desk);
