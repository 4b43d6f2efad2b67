/*
 * Converts the window's place, the grid's height and the column widths to their stored form, reads
 * places and widths back, and fits grid, window and screen to one another. Grid heights are in
 * pixels and window sizes in twips, so the rules convert between the two. The window's least
 * height comes from the grid's, so the grid has to be sized first. KeepWindowOnScreen runs last,
 * once the size is settled.
 */
#include "desk/appearance/WindowGeometry.h"

#include "desk/appearance/ControlPlacement.h"
#include "desk/appearance/HybridColumns.h"
#include "desk/appearance/ScreenProfile.h"
#include "desk/state/LayoutState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/Screen.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr double SmallestWindowWidth = 12300;
// In twips, while the header below is in pixels. It is added to the grid to find the window's
// least height, and taken from the work area to find the tallest grid.
constexpr double WindowHeightBesideGrid = 3000;
constexpr int GridHeaderPixels = 20;
constexpr double SmallestColumnWidth = 5;

// A stored item as a whole number, halves to even; nothing when it is not a
// number or does not fit 32 bits.
std::optional<std::int32_t> wholeNumber(const QString& item) {
    bool ok = false;
    const double value = item.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value);
    // Checked while still a double, because converting an out-of-range double to an integer is
    // undefined.
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

// Empty text means no items, where a plain split would give one empty item. Gaps inside the text
// are kept, so "100,,300" still has 300 as its third item.
QStringList storedItems(const QString& text) {
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char(','));
}

QString decimalText(double value) {
    // A whole value is written without a fraction, 12300.0 as "12300"; the bound keeps the cast
    // well within 64 bits.
    if (value == std::nearbyint(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QLocale().toString(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

QString GetPositionString(const forms::Form& window, const QString& storedPosition) {
    if (window.windowState() == forms::WindowState::Minimized)
        return storedPosition;
    return QStringList{decimalText(window.top()), decimalText(window.left()),
                       decimalText(window.height()), decimalText(window.width())}
        .join(QLatin1Char(','));
}

void SetPositionFromString(ScoraWindow& window, const QString& text) {
    // A minimised or maximised window is not moved or sized.
    if (window.windowState() != forms::WindowState::Normal)
        return;
    const QStringList items = storedItems(text);
    bool changed = false;
    for (int k = 0; k < std::min<int>(4, static_cast<int>(items.size())); ++k) {
        const std::optional<std::int32_t> item = wholeNumber(items[k]);
        if (!item)
            continue;
        double v = *item;
        // Set only by a readable item, so a text without any leaves the window where it is.
        changed = true;
        switch (k) {
        case 0:
            // A top outside the screen's height falls back to 0; KeepWindowOnScreen adjusts the
            // place once the size is known.
            if (v < 0 || v > forms::Screen::height())
                v = 0;
            window.setTop(v);
            break;
        case 1:
            if (v < 0 || v > forms::Screen::width())
                v = 0;
            window.setLeft(v);
            break;
        case 2: {
            // Depends on the grid's present height, so a stored grid height has to be applied
            // before this text. A grid of 332 pixels at 15 twips needs 4980 + 3000 = 7980 twips,
            // and a stored 6000 is raised to that.
            const double smallest =
                std::nearbyint(window.DataGrid.height() * forms::Screen::twipsPerPixelY() +
                               WindowHeightBesideGrid);
            window.setHeight(std::max(v, smallest));
            break;
        }
        default:
            window.setWidth(std::max(v, SmallestWindowWidth));
            break;
        }
    }
    if (changed)
        KeepWindowOnScreen(window);
}

// Rounded down to whole pixels: a work area 15600 twips high at 15 twips per pixel leaves (15600 -
// 3000) / 15 = 840.
double GridHeightCeiling(const forms::Form& window, std::int32_t visibleLines) {
    const double room =
        std::floor((forms::Screen::workArea(window).height() - WindowHeightBesideGrid) /
                   forms::Screen::twipsPerPixelY());
    // Even on the smallest screen every visible line keeps a row.
    return std::max(room, static_cast<double>(GridHeaderPixels + visibleLines));
}

double WindowHeightHoldingGrid(const ScoraWindow& window, double height) {
    const double need =
        window.DataGrid.height() * forms::Screen::twipsPerPixelY() + WindowHeightBesideGrid;
    // The screen's limit is applied last and wins, so on a small screen the result can be less
    // than the grid needs.
    return std::min(std::max(height, need), forms::Screen::workArea(window).height());
}

// Twelve visible lines at 26 pixels need 12 * 26 + 20 = 332 pixels.
double GridHeightNeed(const LayoutState& layout, std::int32_t visibleLines) {
    return visibleLines * RowPixelsFor(layout, visibleLines) + GridHeaderPixels;
}

void SetGridHeight(ScoraWindow& window, const LayoutState& layout, std::int32_t lineCount,
                   double heightPixels) {
    const std::int32_t visible = GetVisibleLineCount(layout, lineCount);
    const double need = GridHeightNeed(layout, visible);
    // A grid taller than the screen leaves room for nothing under it: a
    // stored height from a larger screen, or more lines than the rows fit.
    window.DataGrid.setHeight(
        std::min(std::max(heightPixels, need), GridHeightCeiling(window, visible)));
    // The grid has its height in any window state, but only a normal window is resized to match.
    if (window.windowState() != forms::WindowState::Normal)
        return;
    const double height = WindowHeightHoldingGrid(window, window.height());
    // Only growth is taken over: a lower grid leaves the window as it is, and so does a window
    // already taller than the work area.
    if (height > window.height())
        window.setHeight(height);
}

void GiveDefaultSize(ScoraWindow& window, const LayoutState& layout) {
    if (window.windowState() != forms::WindowState::Normal)
        return;
    window.setHeight(WindowHeightHoldingGrid(window, layout.DefaultHeight));
    // The widest need wins, and the work area then caps it. The cast is needed because std::max
    // over a list wants one type.
    const double width = std::max({static_cast<double>(layout.DefaultWidth), HybridModeWindowWidth,
                                   WindowWidthHoldingColumns(window, layout)});
    window.setWidth(std::min(width, forms::Screen::workArea(window).width()));
    KeepWindowOnScreen(window);
}

std::int32_t GridHeightToStore(const ScoraWindow& window) {
    return static_cast<std::int32_t>(std::nearbyint(window.DataGrid.height()));
}

// Widths are written in column order without names, so the text fits only a grid whose columns
// stand in the same order.
QString GetColumnWidthsString(const forms::FlexGrid& grid) {
    QStringList items;
    for (int col = 0; col < grid.cols(); ++col)
        items << QString::number(static_cast<qint64>(std::nearbyint(grid.colWidth(col))));
    return items.join(QLatin1Char(','));
}

void SetColumnWidthsFromString(forms::FlexGrid& grid, const QString& text) {
    const QStringList items = storedItems(text);
    for (int k = 0; k < static_cast<int>(items.size()) && k < grid.cols(); ++k) {
        const std::optional<std::int32_t> width = wholeNumber(items[k]);
        // A skipped item leaves its column's width alone, and 0 or a negative number becomes the
        // smallest width, so no column is restored to nothing.
        if (width)
            grid.setColWidth(k, std::max<double>(*width, SmallestColumnWidth));
    }
}

void KeepWindowOnScreen(forms::Form& window) {
    if (window.windowState() != forms::WindowState::Normal)
        return;
    // Size comes before place: a window larger than the area could not be moved inside it. In an
    // area from 0 to 15000, a window 12300 wide at 5000 would end at 17300, so its left becomes
    // 2700.
    const QRectF area = forms::Screen::workArea(window);
    if (window.width() > area.width())
        window.setWidth(area.width());
    if (window.height() > area.height())
        window.setHeight(area.height());
    const double right = area.left() + area.width();
    const double bottom = area.top() + area.height();
    if (window.left() < area.left())
        window.setLeft(area.left());
    else if (window.left() + window.width() > right)
        window.setLeft(right - window.width());
    if (window.top() < area.top())
        window.setTop(area.top());
    else if (window.top() + window.height() > bottom)
        window.setTop(bottom - window.height());
}
