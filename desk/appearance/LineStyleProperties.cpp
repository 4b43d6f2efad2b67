/*
 * Turns a show line into a grid row and reads or writes one cell property there. nameCell and
 * setRow hold the addressing, and the eight property pairs only add a property code and a type. No
 * copy is kept, so a getter reports what the grid holds at that moment.
 */
#include "desk/appearance/LineStyleProperties.h"

#include "desk/callerdata/CallerGridFields.h"
#include "desk/state/LayoutState.h"

#include "platform/forms/FlexGrid.h"
#include "platform/forms/Menu.h"

using forms::CellProperty;

LineStyleProperties::LineStyleProperties(forms::FlexGrid& grid)
    : m_grid(grid) {}

QVariant LineStyleProperties::nameCell(int code, std::int32_t line) const {
    return m_grid.cell(static_cast<CellProperty>(code), line + 1,
                       m_grid.colIndex(CallerFieldKey(CallerField::Name)));
}

void LineStyleProperties::setRow(int code, std::int32_t line, const QVariant& value) {
    m_grid.setCell(static_cast<CellProperty>(code), line + 1, 0, line + 1, m_grid.cols() - 1,
                   value);
}

// toValue names the QVariant conversion the getter calls, so it must suit Type.
#define CALLWRIGHT_ROW_PROPERTY(Name, Type, Property, toValue)                                     \
    Type LineStyleProperties::Name(std::int32_t line) const {                                      \
        return nameCell(static_cast<int>(CellProperty::Property), line).toValue();                 \
    }                                                                                              \
    void LineStyleProperties::set##Name(std::int32_t line, Type value) {                           \
        setRow(static_cast<int>(CellProperty::Property), line, QVariant::fromValue(value));        \
    }

CALLWRIGHT_ROW_PROPERTY(LineBackColor, forms::OleColor, BackColor, toInt)
CALLWRIGHT_ROW_PROPERTY(LineForeColor, forms::OleColor, ForeColor, toInt)
CALLWRIGHT_ROW_PROPERTY(LineFontSize, float, FontSize, toFloat)
CALLWRIGHT_ROW_PROPERTY(LineFontBold, bool, FontBold, toBool)
CALLWRIGHT_ROW_PROPERTY(LineFontItalic, bool, FontItalic, toBool)
CALLWRIGHT_ROW_PROPERTY(LineFontStrikethru, bool, FontStrikethru, toBool)
CALLWRIGHT_ROW_PROPERTY(LineFontUnderline, bool, FontUnderline, toBool)

#undef CALLWRIGHT_ROW_PROPERTY

QString LineStyleProperties::LineFontName(std::int32_t line) const {
    return nameCell(static_cast<int>(CellProperty::FontName), line).toString();
}

// Written out by hand because the macro would take the value by copy, not by the const reference
// the class declares.
void LineStyleProperties::setLineFontName(std::int32_t line, const QString& name) {
    setRow(static_cast<int>(CellProperty::FontName), line, name);
}

void mnuLineColors_Click(LayoutState& layout, forms::Menu& mnuLineColors) {
    // The new state comes from the check mark, not from LineColorsOn, so the two agree afterwards
    // even if they differed before.
    layout.LineColorsOn = !mnuLineColors.isChecked();
    mnuLineColors.setChecked(layout.LineColorsOn);
}
