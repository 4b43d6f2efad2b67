#pragma once

// The main window's place and size, the caller grid's height and its column
// widths, as the settings store keeps them between runs ("Position", "Grid
// Height", "Column Widths"), and the rule that keeps the grid tall enough for
// its visible lines.
//
// Stored items are read as 32-bit numbers; one that is not a number or lies
// beyond that range is skipped and keeps its place in the list. A restored
// window is kept on the screen.
//
// Thread: the GUI thread.

#include <QString>

#include <cstdint>

struct LayoutState;
class ScoraWindow;

namespace forms {
class FlexGrid;
class Form;
} // namespace forms

// Top, Left, Height and Width in twips; the stored text itself while the
// window is minimised, so that a minimised window never replaces its place.
QString GetPositionString(const forms::Form& window, const QString& storedPosition);

void SetPositionFromString(ScoraWindow& window, const QString& text);

// The grid's height in pixels: heightPixels, but never less than the visible
// lines' rows and the header row, and never so tall that the window on its
// screen has no room left for what stands under the grid. The window grows
// to hold the grid and what stands under it, as far as its screen allows.
void SetGridHeight(ScoraWindow& window, const LayoutState& layout, std::int32_t lineCount,
                   double heightPixels);

// The tallest grid, in pixels, that leaves the rest of the window room on its screen.
double GridHeightCeiling(const forms::Form& window, std::int32_t visibleLines);

// `height` (twips), raised to hold the grid and what stands under it, within the screen.
double WindowHeightHoldingGrid(const ScoraWindow& window, double height);

// The grid's height in pixels that shows the visible lines' rows and the
// header whole, without a scroll bar.
double GridHeightNeed(const LayoutState& layout, std::int32_t visibleLines);

// The size of a desk that has no stored place yet, and the one Reset Size
// gives: the screen profile's default size, or more where the grid with its
// rows and columns, the hybrid mode's width and what stands under the grid
// need it; within the screen. A window that is not in the normal
// state keeps its size.
void GiveDefaultSize(ScoraWindow& window, const LayoutState& layout);

// The grid's height as stored: whole pixels, halves to even.
std::int32_t GridHeightToStore(const ScoraWindow& window);

// What the size rules leave may be larger than the screen's work area or
// stand past its edge: the window is brought back inside it.
void KeepWindowOnScreen(forms::Form& window);

QString GetColumnWidthsString(const forms::FlexGrid& grid);
void SetColumnWidthsFromString(forms::FlexGrid& grid, const QString& text);
