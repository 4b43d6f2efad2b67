#pragma once

// The labels over the line buttons: the line numbers, or the names the user
// gave the lines of the joined show, one set of names per hybrid column and
// show ("Line0" ... "Line23" under the settings key, the show's name and
// "\Hyb1\" ... "\Hyb4\"), and the "Line Labeling" commands that switch between
// them.
//
// Thread: the GUI thread.

#include "desk/appearance/HybridColumns.h"

#include <QString>

#include <cstdint>

struct LayoutState;
struct SessionState;
class ScoraWindow;

// The key of a show's names for hybrid column `column` (0 to 3), below the root.
QString LineNamesKey(const QString& showName, int column);
// "Line" followed by the line number.
QString LineNameValue(std::int32_t line);

// Each line's label takes its stored name under the current show; a line
// without a name (missing or blank) shows its number. With two hybrids the
// labels of columns 3 and 4 stay.
void LoadLineNames(ScoraWindow& window, const LayoutState& layout, const SessionState& session);
// Each line's label shows its number, "1" to "24".
void NumberLineLabels(ScoraWindow& window, const LayoutState& layout, const SessionState& session);

// "Line Names" and "Line Numbers": the check mark moves, the labels follow.
void mnuLineNames_Click(ScoraWindow& window, const LayoutState& layout,
                        const SessionState& session);
void mnuLineNumbers_Click(ScoraWindow& window, const LayoutState& layout,
                          const SessionState& session);
