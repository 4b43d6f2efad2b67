#pragma once

// The line buttons of the four hybrid columns and the line-number labels over
// them: a click presses that line's button on that hybrid at the Hubline. The
// click changes no lamp; the server's line-state report does.
//
// Thread: the GUI thread.

#include <cstdint>

class DialForm;
struct DeskContext;

// A click on element `line` of the line buttons or of the labels of hybrid
// column `column`, and what the function keys run: `line` becomes
// SelectedLine, the press goes out, the caller grid's cursor goes to the
// line's name cell and an open dial pad keeps its number. Nothing is checked
// first: not the connection, the line's state nor the show's line count.
void LineButton_Click(DeskContext& desk, DialForm& dialPad, std::int32_t column, std::int32_t line);
