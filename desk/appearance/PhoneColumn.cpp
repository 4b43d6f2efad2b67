/*
 * Takes the widest of the heading and a sample number measured in each row's own font, all in
 * pixels, and widens the phone column to that width in twips when it falls short.
 */
#include "desk/appearance/PhoneColumn.h"

#include "desk/callerdata/CallerGridFields.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/Screen.h"
#include "platform/forms/StdFont.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// A full number with its area code, as the server sends it.
const QString LongPhoneNumber = QStringLiteral("555-555-5555");
// The grid's cell margins and grid line, in pixels.
constexpr double CellPaddingPixels = 10;

forms::StdFont cellFont(const forms::FlexGrid& grid, int row, int col) {
    forms::StdFont font;
    font.name = grid.cell(forms::CellProperty::FontName, row, col).toString();
    font.size = grid.cell(forms::CellProperty::FontSize, row, col).toFloat();
    font.bold = grid.cell(forms::CellProperty::FontBold, row, col).toBool();
    font.italic = grid.cell(forms::CellProperty::FontItalic, row, col).toBool();
    return font;
}

double textPixels(const forms::StdFont& font, const QString& text) {
    return QFontMetricsF(forms::toQFont(font)).horizontalAdvance(text);
}

} // namespace

void FitPhoneColumn(ScoraWindow& window) {
    forms::FlexGrid& grid = window.DataGrid;
    const int col = grid.colIndex(CallerFieldKey(CallerField::Phone));
    // Without the column or the heading row there is no cell to measure.
    if (col < 0 || grid.rows() < 1)
        return;
    double widest = textPixels(cellFont(grid, 0, col), grid.textMatrix(0, col));
    // Data rows are measured with the sample number, not their own text, so the width does not
    // depend on the calls now showing.
    for (int row = 1; row < grid.rows(); ++row)
        widest = std::max(widest, textPixels(cellFont(grid, row, col), LongPhoneNumber));
    // Rounded up to whole pixels before the conversion: 81.2 + 10 becomes 92 pixels, or 1380 twips
    // at 15 twips per pixel.
    const double need = std::ceil(widest + CellPaddingPixels) * forms::Screen::twipsPerPixelX();
    if (grid.colWidth(col) < need)
        grid.setColWidth(col, need);
}
