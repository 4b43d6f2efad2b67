#pragma once

// The lines the screener has hidden: the stored "Visible Lines" text and the
// flags' effect on the caller grid's rows and the line board's controls.
//
// Thread: the GUI thread.

#include <QString>

#include <cstdint>

struct LayoutState;
class ScoraWindow;

// 24 items of "1" or "0" joined by ",".
QString GetVisibleLinesString(const LayoutState& layout);

// Item k of the text sets line k: "0" (blanks aside) hides it, anything else
// shows it. Lines the text does not reach keep their flag; items past the
// 24th are ignored.
void ReadVisibleLinesString(LayoutState& layout, const QString& text);

// Every line shown again when none of the show's lines would be: a desk with
// nothing to lay out is no use, and the layout divides by the count.
void EnsureSomeLineVisible(LayoutState& layout, std::int32_t lineCount);

// The flags applied to the grid's rows and the line board's controls of
// every line that has a grid row.
void ApplyLineVisibility(ScoraWindow& window, const LayoutState& layout);
