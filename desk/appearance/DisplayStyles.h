#pragma once

// The stored look of the caller grid's rows, the line-number labels and the
// chat boxes: read and applied at start-up and again for a 24-line layout,
// written at the end of a run that joined a show.
//
// A stored size that is no number, or a label or grid row that does not
// exist, never stops the desk: the size falls back to the default, and what
// is missing is passed over.
//
// Thread: the GUI thread.

struct LayoutState;
struct SessionState;
class LineStyleProperties;
class ScoraWindow;

// The styles of the show's lines (12 before a show is joined). Only when the
// last line has a stored font are they applied, with the line-number labels'
// and the chat's; otherwise the lines' styles take their defaults and nothing
// changes on screen.
void LoadDisplayStyles(ScoraWindow& window, LineStyleProperties& rows, LayoutState& layout,
                       const SessionState& session);

// The show's lines (font and text colour as the rows show them, back colour
// as the lines' own), the chat's style and the first line-number label's.
// The keys of lines beyond the show's are left as they are.
void SaveDisplayStyles(const ScoraWindow& window, const LineStyleProperties& rows,
                       const LayoutState& layout, const SessionState& session);
