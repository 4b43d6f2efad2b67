#pragma once

// The controls of one hybrid column of the line board, by the column's number
// (0 to 3): its line buttons, the line-number labels over them, and its hold
// and drop buttons. A column outside 0 to 3 has none.
//
// Thread: the GUI thread.

#include "desk/appearance/HybridColumns.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"

#include <cstdint>

class ScoraWindow;

inline bool isHybridColumn(std::int32_t column) {
    return column >= 0 && column < HybridColumnCount;
}

forms::ControlArray<forms::Image>* lineButtonsOfColumn(ScoraWindow& window, std::int32_t column);
forms::ControlArray<forms::Label>* lineNumbersOfColumn(ScoraWindow& window, std::int32_t column);
forms::Image* holdButtonOfColumn(ScoraWindow& window, std::int32_t column);
forms::Image* dropButtonOfColumn(ScoraWindow& window, std::int32_t column);
