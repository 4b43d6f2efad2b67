/*
 * Carries a look picked in a common dialog to the places that show it and to the layout state that
 * keeps it. A command takes its seed from what is shown now, a grid row or the first line-number
 * label, and hands it to chooseFont or chooseColor; an empty result ends the command before
 * anything is written. Otherwise the choice goes to the row properties, the grid's cells or the
 * controls, and then into target.layout. Lines count from 0 while grid row 0 is the header, so the
 * commands for a single line test it with isShowRow before using it as an index.
 */
#include "desk/appearance/FontColorCommands.h"

#include "desk/appearance/LineStyleProperties.h"
#include "desk/appearance/StyleKey.h"
#include "desk/state/LayoutState.h"
#include "desk/state/SessionState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/RuntimeError.h"

#include <algorithm>
#include <optional>
#include <vector>

using forms::CellProperty;
using forms::CommonDialog;
using forms::OleColor;
using forms::StdFont;

namespace {

// Screen fonts, with strikeout, underline and colour.
constexpr int FontDialogFlags = forms::cdl::CF_SCREENFONTS | forms::cdl::CF_EFFECTS;

struct ChosenFont {
    StdFont font;
    OleColor color = 0;
};

// The lines of the show that have a row on the grid (row 0 is the header).
int showRows(const FontColorTarget& target) {
    // The session's lines are capped by the style slots, then by the rows below the header. With
    // 24 lines and as many slots, a grid of 13 rows gives 13 - 1 = 12, and a grid with only its
    // header gives 0. LineCount must not be negative, because std::clamp needs an upper bound no
    // lower than 0.
    const int lines = std::min(target.session.LineCount, LineSlotCount);
    return std::clamp(target.window.DataGrid.rows() - 1, 0, lines);
}

bool isShowRow(const FontColorTarget& target, std::int32_t line) {
    return line >= 0 && line < showRows(target);
}

// The dialog is shown with its cancel raised as an error, so that a cancel is
// told apart from a choice of the seed values.
bool userChose(CommonDialog& dialog, void (CommonDialog::*show)()) {
    dialog.setCancelError(true);
    try {
        (dialog.*show)();
    } catch (const forms::RuntimeError& error) {
        // Only the cancel becomes a plain false. Another dialog error goes on to the command's
        // caller, so a failure is not mistaken for the user backing out.
        if (error.number() != forms::errors::CancelSelected)
            throw;
        return false;
    }
    return true;
}

// The size as the store writes it and reads it back: what every place that
// takes a chosen size shows.
float storedSize(float size) {
    return FontSizeFromText(FontSizeText(size));
}

// CDF serves both mnuFont_Click and mnuFontColor_Click, so every property is set anew from the
// seed; one left out could still show the other command's last choice.
std::optional<ChosenFont> chooseFont(CommonDialog& dialog, const ChosenFont& seed) {
    dialog.setFontName(seed.font.name);
    dialog.setFontSize(seed.font.size);
    dialog.setFontBold(seed.font.bold);
    dialog.setFontItalic(seed.font.italic);
    dialog.setFontStrikethru(seed.font.strikethrough);
    dialog.setFontUnderline(seed.font.underline);
    dialog.setColor(seed.color);
    dialog.setFlags(FontDialogFlags);
    if (!userChose(dialog, &CommonDialog::showFont))
        return std::nullopt;
    ChosenFont chosen;
    chosen.font.name = dialog.fontName();
    chosen.font.size = storedSize(dialog.fontSize());
    chosen.font.bold = dialog.fontBold();
    chosen.font.italic = dialog.fontItalic();
    chosen.font.strikethrough = dialog.fontStrikethru();
    chosen.font.underline = dialog.fontUnderline();
    chosen.color = dialog.color();
    return chosen;
}

std::optional<OleColor> chooseColor(CommonDialog& dialog, OleColor seed) {
    dialog.setColor(seed);
    dialog.setFlags(0);
    if (!userChose(dialog, &CommonDialog::showColor))
        return std::nullopt;
    return dialog.color();
}

ChosenFont rowLook(const LineStyleProperties& rows, std::int32_t line) {
    ChosenFont look;
    look.font.name = rows.LineFontName(line);
    look.font.size = rows.LineFontSize(line);
    look.font.bold = rows.LineFontBold(line);
    look.font.italic = rows.LineFontItalic(line);
    look.font.strikethrough = rows.LineFontStrikethru(line);
    look.font.underline = rows.LineFontUnderline(line);
    look.color = rows.LineForeColor(line);
    return look;
}

void setRowLook(LineStyleProperties& rows, std::int32_t line, const ChosenFont& chosen) {
    rows.setLineFontName(line, chosen.font.name);
    rows.setLineFontSize(line, chosen.font.size);
    rows.setLineFontBold(line, chosen.font.bold);
    rows.setLineFontItalic(line, chosen.font.italic);
    rows.setLineFontStrikethru(line, chosen.font.strikethrough);
    rows.setLineFontUnderline(line, chosen.font.underline);
    rows.setLineForeColor(line, chosen.color);
}

// Underline and strikethrough are shown but never kept.
void keepLineStyle(LineStyle& style, const ChosenFont& chosen) {
    style.FontName = chosen.font.name;
    style.FontSize = chosen.font.size;
    style.FontBold = chosen.font.bold;
    style.FontItalic = chosen.font.italic;
    style.ForeColor = chosen.color;
}

// Works on the whole grid, including rows beyond the show's lines. With 13 rows and 5 columns,
// name and size go to rows 0 to 12 and the rest to rows 1 to 12, columns 0 to 4 each time. A grid
// with only a header stops after the size, since a block from row 1 to row 0 would run backwards.
void setGridCells(forms::FlexGrid& grid, const ChosenFont& chosen) {
    const int lastRow = grid.rows() - 1;
    const int lastCol = grid.cols() - 1;
    const auto every = [&](CellProperty code, int firstRow, const QVariant& value) {
        grid.setCell(code, firstRow, 0, lastRow, lastCol, value);
    };
    every(CellProperty::FontName, 0, chosen.font.name);
    every(CellProperty::FontSize, 0, chosen.font.size);
    // The header keeps its own weight, styles and colour.
    if (lastRow < 1)
        return;
    every(CellProperty::FontBold, 1, chosen.font.bold);
    every(CellProperty::FontItalic, 1, chosen.font.italic);
    every(CellProperty::FontStrikethru, 1, chosen.font.strikethrough);
    every(CellProperty::FontUnderline, 1, chosen.font.underline);
    every(CellProperty::ForeColor, 1, chosen.color);
}

LineStyle& lineStyle(LayoutState& layout, std::int32_t line) {
    return layout.LineStyles[static_cast<std::size_t>(line)];
}

} // namespace

void mnuFont_Click(const FontColorTarget& target) {
    ScoraWindow& w = target.window;
    const std::optional<ChosenFont> chosen = chooseFont(w.CDF, rowLook(target.rows, 0));
    if (!chosen)
        return;
    w.DataGrid.setFont(chosen->font);
    w.DataGrid.setForeColor(chosen->color);
    // Rows may carry a look of their own from mnuFontColor_Click; writing the cells replaces it,
    // so all rows end up alike.
    setGridCells(w.DataGrid, *chosen);
    w.PopUpText.setFont(chosen->font);
    w.PopUpText.setForeColor(chosen->color);
    // The chat lines carry their own colours: the chosen one goes to what is typed next.
    w.MessageWindow.setFont(chosen->font);
    w.MessageWindow.setSelColor(chosen->color);
    w.txtChatSend.setFont(chosen->font);
    w.txtChatSend.setForeColor(chosen->color);
    // Counts lines and not grid rows, so a line without a row has the font kept too. The cap keeps
    // the index within LineStyles, and each line's BackColor stays as it was.
    const int lines = std::min(target.session.LineCount, LineSlotCount);
    for (int line = 0; line < lines; ++line)
        keepLineStyle(lineStyle(target.layout, line), *chosen);
    StyleKey& chat = target.layout.ChatStyle;
    chat.FontName = chosen->font.name;
    chat.FontSize = FontSizeText(chosen->font.size);
    chat.FontBold = chosen->font.bold;
    chat.FontItalic = chosen->font.italic;
    chat.ForeColor = chosen->color;
}

void mnuFontLines_Click(const FontColorTarget& target) {
    ScoraWindow& w = target.window;
    const forms::Label& reference = w.LineNum_1[0];
    const std::optional<ChosenFont> chosen =
        chooseFont(w.CDFL, ChosenFont{reference.font(), reference.foreColor()});
    if (!chosen)
        return;
    std::vector<forms::ControlArray<forms::Label>*> columns{&w.LineNum_1, &w.LineNum_2};
    // With two hybrids the labels of the third and fourth columns keep their old font, while
    // LineButtonStyle below still takes the new one.
    if (target.layout.FourHybridMode)
        columns.insert(columns.end(), {&w.LineNum_3, &w.LineNum_4});
    const int lines = std::min(target.session.LineCount, LineSlotCount);
    for (forms::ControlArray<forms::Label>* labels : columns) {
        for (int line = 0; line < lines; ++line) {
            // The show may have more lines than a column has labels, so an index without a label
            // is passed over.
            if (!labels->exists(line))
                continue;
            (*labels)[line].setFont(chosen->font);
            (*labels)[line].setForeColor(chosen->color);
        }
    }
    // One style stands for the labels of all columns. With no lines no label took the font, so the
    // kept style stays too.
    if (lines > 0)
        keepLineStyle(target.layout.LineButtonStyle, *chosen);
}

void mnuBgrndColor_Click(const FontColorTarget& target) {
    ScoraWindow& w = target.window;
    const OleColor seed = target.rows.LineBackColor(0);
    const std::optional<OleColor> chosen = chooseColor(w.CDC, seed);
    if (!chosen)
        return;
    const bool changed = *chosen != seed;
    const int lines = showRows(target);
    for (int line = 0; line < lines; ++line) {
        target.rows.setLineBackColor(line, *chosen);
        if (changed)
            lineStyle(target.layout, line).BackColor = target.rows.LineBackColor(line);
    }
    if (!changed)
        return;
    w.PopUpText.setBackColor(*chosen);
    w.MessageWindow.setBackColor(*chosen);
    w.txtChatSend.setBackColor(*chosen);
    target.layout.ChatStyle.BackColor = *chosen;
}

void mnuBGRColor_Click(const FontColorTarget& target, std::int32_t line) {
    // The line indexes both the grid and LineStyles, so a negative one or one past the show's rows
    // ends here, before the dialog opens.
    if (!isShowRow(target, line))
        return;
    const OleColor seed = target.rows.LineBackColor(line);
    const std::optional<OleColor> chosen = chooseColor(target.window.CDC, seed);
    if (!chosen || *chosen == seed)
        return;
    target.rows.setLineBackColor(line, *chosen);
    // The kept colour is read back from the row after the write, so the style holds what the grid
    // reports; the order of these two lines matters.
    lineStyle(target.layout, line).BackColor = target.rows.LineBackColor(line);
}

void mnuFontColor_Click(const FontColorTarget& target, std::int32_t line) {
    if (!isShowRow(target, line))
        return;
    const std::optional<ChosenFont> chosen =
        chooseFont(target.window.CDF, rowLook(target.rows, line));
    if (!chosen)
        return;
    // No comparison with the seed is made here: accepting the dialog unchanged writes the look to
    // the whole row and keeps it as the line's style.
    setRowLook(target.rows, line, *chosen);
    keepLineStyle(lineStyle(target.layout, line), *chosen);
}
