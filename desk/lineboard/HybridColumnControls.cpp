/*
 * Finds a hybrid column's controls in the main window by a number counted from 0, so that callers
 * need no switch over the numbered members. The pointers refer to the window's own members.
 */
#include "desk/lineboard/HybridColumnControls.h"

#include "desk/window/ScoraWindow.h"

#include <array>

namespace {

// The range check comes before the cast and the index: column 0 gives the first control, column 3
// the fourth, and -1 or 4 gives null.
template <typename T> T* ofColumn(const std::array<T*, HybridColumnCount>& controls, int column) {
    return isHybridColumn(column) ? controls[static_cast<std::size_t>(column)] : nullptr;
}

} // namespace

forms::ControlArray<forms::Image>* lineButtonsOfColumn(ScoraWindow& w, std::int32_t column) {
    return ofColumn<forms::ControlArray<forms::Image>>(
        {&w.LineButtonCol1, &w.LineButtonCol2, &w.LineButtonCol3, &w.LineButtonCol4}, column);
}

forms::ControlArray<forms::Label>* lineNumbersOfColumn(ScoraWindow& w, std::int32_t column) {
    return ofColumn<forms::ControlArray<forms::Label>>(
        {&w.LineNum_1, &w.LineNum_2, &w.LineNum_3, &w.LineNum_4}, column);
}

forms::Image* holdButtonOfColumn(ScoraWindow& w, std::int32_t column) {
    return ofColumn<forms::Image>(
        {&w.HoldButtCol1, &w.HoldButtCol2, &w.HoldButtCol3, &w.HoldButtCol4}, column);
}

forms::Image* dropButtonOfColumn(ScoraWindow& w, std::int32_t column) {
    return ofColumn<forms::Image>(
        {&w.DropButtCol1, &w.DropButtCol2, &w.DropButtCol3, &w.DropButtCol4}, column);
}
