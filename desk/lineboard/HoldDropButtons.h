#pragma once

// The hold and drop buttons, one of each per hybrid column: a click presses
// that hybrid's hold or drop button at the Hubline. The commands name no
// line; the line states that follow come back from the server.
//
// Thread: the GUI thread.

#include <cstdint>

class DialForm;
struct DeskContext;

// Neither click looks at the role, the lines or the connection first, moves
// the grid's cursor or changes SelectedLine.
void HoldButton_Click(DeskContext& desk, std::int32_t column);
// An accepted drop also keeps the number of an open dial pad.
void DropButton_Click(DeskContext& desk, DialForm& dialPad, std::int32_t column);
