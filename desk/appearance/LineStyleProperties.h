#pragma once

// The look of each line's row on the caller grid: the main window's eight
// row properties (LineBackColor ... LineFontUnderline). Get reads the row's
// Name cell; Let sets every cell of the row. The line must name a row of the
// grid: another raises the grid's error 381, as the callers loop over the
// lines of the show only.
//
// Lifetime: borrows the grid from the main window. Thread: the GUI thread.

#include "platform/forms/Color.h"

#include <QString>

#include <cstdint>

namespace forms {
class FlexGrid;
class Menu;
} // namespace forms

struct LayoutState;

class LineStyleProperties {
public:
    explicit LineStyleProperties(forms::FlexGrid& grid);

    forms::OleColor LineBackColor(std::int32_t line) const;
    void setLineBackColor(std::int32_t line, forms::OleColor color);
    forms::OleColor LineForeColor(std::int32_t line) const;
    void setLineForeColor(std::int32_t line, forms::OleColor color);
    QString LineFontName(std::int32_t line) const;
    void setLineFontName(std::int32_t line, const QString& name);
    float LineFontSize(std::int32_t line) const;
    void setLineFontSize(std::int32_t line, float size);
    bool LineFontBold(std::int32_t line) const;
    void setLineFontBold(std::int32_t line, bool bold);
    bool LineFontItalic(std::int32_t line) const;
    void setLineFontItalic(std::int32_t line, bool italic);
    bool LineFontStrikethru(std::int32_t line) const;
    void setLineFontStrikethru(std::int32_t line, bool strikethru);
    bool LineFontUnderline(std::int32_t line) const;
    void setLineFontUnderline(std::int32_t line, bool underline);

private:
    QVariant nameCell(int code, std::int32_t line) const;
    void setRow(int code, std::int32_t line, const QVariant& value);

    forms::FlexGrid& m_grid;
};

// "Enable Line Status Colors": turns LineColorsOn and the item's check mark
// over; repaints nothing.
void mnuLineColors_Click(LayoutState& layout, forms::Menu& mnuLineColors);
