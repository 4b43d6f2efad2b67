/*
 * Turns the LineVisible flags into text and back, and applies them to the window. Reading a text
 * or forcing lines visible changes the flags alone; the grid and the line board follow only when
 * ApplyLineVisibility runs.
 */
#include "desk/appearance/VisibleLines.h"

#include "desk/appearance/ScreenProfile.h"
#include "desk/state/LayoutState.h"
#include "desk/window/ScoraWindow.h"

#include <QStringList>

namespace {

// An array may lack the slot, as the elements past the twelfth exist only in the 24-line layout; a
// missing one is passed over.
template <typename Array> void setElementVisible(Array& array, int index, bool visible) {
    if (array.exists(index))
        array[index].setVisible(visible);
}

} // namespace

QString GetVisibleLinesString(const LayoutState& layout) {
    QStringList items;
    for (bool visible : layout.LineVisible)
        items << (visible ? QStringLiteral("1") : QStringLiteral("0"));
    return items.join(QLatin1Char(','));
}

void ReadVisibleLinesString(LayoutState& layout, const QString& text) {
    if (text.isEmpty())
        return;
    const QStringList items = text.split(QLatin1Char(','));
    const int reach = std::min<int>(static_cast<int>(items.size()), LineSlotCount);
    for (int k = 0; k < reach; ++k)
        layout.LineVisible[static_cast<std::size_t>(k)] = items[k].trimmed() != QLatin1String("0");
}

void EnsureSomeLineVisible(LayoutState& layout, std::int32_t lineCount) {
    // Only the show's own lines are counted, but every slot is filled: with 12 lines, flags 0 to
    // 11 off and flag 12 on still count as none.
    if (GetVisibleLineCount(layout, lineCount) == 0)
        layout.LineVisible.fill(true);
}

void ApplyLineVisibility(ScoraWindow& window, const LayoutState& layout) {
    const int rowsWithLines = window.DataGrid.rows() - 1;
    for (int k = 0; k < LineSlotCount && k < rowsWithLines; ++k) {
        const bool visible = layout.LineVisible[static_cast<std::size_t>(k)];
        // Hybrid columns 2 and 3 show only on four hybrids: on two they
        // would stand past the line board's edge.
        const bool onFour = visible && layout.FourHybridMode;
        window.DataGrid.setRowHidden(k + 1, !visible);
        setElementVisible(window.LineButtonCol1, k, visible);
        setElementVisible(window.LineNum_1, k, visible);
        setElementVisible(window.LineButtonCol2, k, visible);
        setElementVisible(window.LineNum_2, k, visible);
        setElementVisible(window.LineButtonCol3, k, onFour);
        setElementVisible(window.LineNum_3, k, onFour);
        setElementVisible(window.LineButtonCol4, k, onFour);
        setElementVisible(window.LineNum_4, k, onFour);
        setElementVisible(window.LEDIcon, k, visible);
        setElementVisible(window.LEDIcon2, k, onFour);
        // A hidden line's time would print over the visible line's before it.
        setElementVisible(window.TimeField, k, visible);
    }
}
