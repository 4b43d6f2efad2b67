#pragma once

// The line board's vocabulary: the names under which the log prints line
// states and text types, how a line on a hybrid column maps to a line slot,
// and the lamp picture of each state. No state of its own.

#include "desk/state/CallerDataState.h"
#include "desk/state/LayoutState.h"
#include "desk/state/LineBoardState.h"

#include <QString>

#include <cstdint>
#include <optional>

// The kinds of text the desks of a show exchange.
enum class TextType : std::int32_t {
    Name = 0,
    Location = 1,
    Comments = 2,
    Phone = 3,
    Message = 4,
    HB_Disconnect = 5,
};

// The state's name ("OnAirLocked"), or the decimal text of a code the desk does not know.
QString GetLineStateString(std::int32_t code);
// The type's name ("Message"), or the decimal text of any other number.
QString GetTextTypeString(std::int32_t type);
inline QString GetTextTypeString(TextType type) {
    return GetTextTypeString(static_cast<std::int32_t>(type));
}

// The slot of line `line` reported on hybrid column `column`: the line, plus 12
// on columns 2 and 3. None for anything outside the 24 slots (a negative line,
// a line of 12 or more on column 2 or 3, a column outside 0 to 3): such an event
// touches no table.
std::optional<int> LineSlotOfColumn(std::int32_t line, std::int32_t column);

// The slot of the call on line `line` for an event without a column (a ring, a
// drop): L + 12 when the show has at most 12 lines, four hybrids are shown and
// the record of L + 12 holds a receive time; else L. None outside the slots.
std::optional<int> CallSlotOfLine(std::int32_t line, std::int32_t lineCount, bool fourHybridMode,
                                  const PerLineSlot<CallerRecord>& callerRecords);

// A report without a column (a ring, a drop) is about a line of the joined
// show: 0 to LineCount - 1. Anything else came from a confused server.
bool IsLineOfShow(std::int32_t line, std::int32_t lineCount);
// The slot of a line-state report that is about the joined show as the desk
// shows it: a line of the show on column 0 to 3, columns 2 and 3 only while
// the desk is in four-hybrid mode and only on the 12 lines of a show that has
// no more (on a 24-line show, line L + 12 owns that slot). None for any other
// report, which must touch no table and no lamp.
std::optional<int> ReportedSlot(std::int32_t line, std::int32_t column, std::int32_t lineCount,
                                bool fourHybridMode);

// The file of the lamp picture `name` ("onairm.bmp") in the present screen
// profile's folder and picture set.
QString LampPicturePath(const LayoutState& layout, const QString& name);

// The lamp picture's name for a state on a column ("onairm.bmp"); none where the
// lamp stays as it is (Reserved, TalentHold, NoInit, unknown codes) or is
// animated (Ringing, Hold, ReadyNext).
std::optional<QString> LampPictureName(std::int32_t code, std::int32_t column);
