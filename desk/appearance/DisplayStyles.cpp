/*
 * Carries fonts and colours between the settings store, the layout state and the controls. Loading
 * first probes the last line's key: without a font name there it only fills the layout with
 * defaults, otherwise it reads each line's style, makes it readable, keeps it in layout.LineStyles
 * and applies it to the grid rows that exist, then does the labels and the chat boxes. Saving goes
 * the other way, but takes its values from several places: row fonts and text colours from the
 * grid rows, back colours and the chat style from the layout, and the label style from the first
 * label.
 */
#include "desk/appearance/DisplayStyles.h"

#include "desk/appearance/LineStyleProperties.h"
#include "desk/appearance/StyleKey.h"
#include "desk/state/LayoutState.h"
#include "desk/state/SessionState.h"
#include "desk/window/ScoraWindow.h"

#include <algorithm>

namespace {

constexpr int LinesBeforeAShow = 12;
const QString DefaultLineFontName = QStringLiteral("Times New Roman");
constexpr forms::OleColor White = forms::RGB(255, 255, 255);
constexpr forms::OleColor Black = forms::RGB(0, 0, 0);

// A count of zero or less means 12 lines, and a larger one is cut to LineSlotCount, which keeps
// the loops over layout.LineStyles within the slots.
int lineCountOf(const SessionState& session) {
    const int count = session.LineCount > 0 ? session.LineCount : LinesBeforeAShow;
    return std::min(count, LineSlotCount);
}

// The lines that have a row on the grid (row 0 is the header).
int linesWithRows(const ScoraWindow& window, int lines) {
    // With 12 lines, 13 grid rows give 12 and 5 rows give 4; a grid with no rows would give -1,
    // which the clamp raises to 0. The lines argument must not be negative, since std::clamp needs
    // its upper bound at or above the lower one.
    return std::clamp(window.DataGrid.rows() - 1, 0, lines);
}

LineStyle styleOf(const StyleKey& stored) {
    return LineStyle{stored.FontName,  FontSizeFromText(stored.FontSize),
                     stored.FontBold,  stored.FontItalic,
                     stored.ForeColor, stored.BackColor};
}

// Text that would vanish into its background, or a colour that names a system
// colour, gives a line black on white.
LineStyle readableLineStyle(LineStyle style) {
    // An OLE system colour has its top bit set, so it reads as a negative number here. Both
    // colours are replaced together, because changing just one could again leave a pair that
    // cannot be read.
    if (style.ForeColor == style.BackColor || style.ForeColor < 0) {
        style.BackColor = White;
        style.ForeColor = Black;
    }
    return style;
}

// The line counts from 0, as in layout.LineStyles, without the header row. Callers keep it below
// linesWithRows so that the row exists.
void applyToRow(LineStyleProperties& rows, int line, const LineStyle& style) {
    rows.setLineBackColor(line, style.BackColor);
    rows.setLineForeColor(line, style.ForeColor);
    rows.setLineFontName(line, style.FontName);
    rows.setLineFontSize(line, style.FontSize);
    rows.setLineFontBold(line, style.FontBold);
    rows.setLineFontItalic(line, style.FontItalic);
}

// The grid's own font and text colour, which rows without a style of their own show.
void applyToGrid(forms::FlexGrid& grid, const LineStyle& style) {
    grid.setFontName(style.FontName);
    grid.setFontSize(style.FontSize);
    grid.setFontBold(style.FontBold);
    grid.setFontItalic(style.FontItalic);
    grid.setForeColor(style.ForeColor);
}

void applyFont(forms::Control& control, const QString& name, float size, bool bold, bool italic) {
    control.setFontName(name);
    control.setFontSize(size);
    control.setFontBold(bold);
    control.setFontItalic(italic);
}

void applyLabelStyle(forms::Label& label, const LineStyle& style) {
    applyFont(label, style.FontName, style.FontSize, style.FontBold, style.FontItalic);
    label.setForeColor(style.ForeColor);
    label.setBackColor(style.BackColor);
}

// The line-number labels of every hybrid column take the stored style as it
// is, system colours included: one look for the labels, whatever the mode.
void loadLineButtonStyle(ScoraWindow& window, LayoutState& layout, HKEY root, int lines) {
    const StyleKey stored = ReadStyleKey(root, LineButtonStyleKey());
    // Without a stored font name the labels and layout.LineButtonStyle both stay as they were.
    if (stored.FontName.isEmpty())
        return;
    const LineStyle style = styleOf(stored);
    layout.LineButtonStyle = style;
    for (forms::ControlArray<forms::Label>* labels :
         {&window.LineNum_1, &window.LineNum_2, &window.LineNum_3, &window.LineNum_4}) {
        for (int line = 0; line < lines; ++line) {
            // Each column is checked by itself, so a label missing from one column does not keep
            // the others from taking the style.
            if (labels->exists(line))
                applyLabelStyle((*labels)[line], style);
        }
    }
}

void loadChatStyle(ScoraWindow& window, LayoutState& layout, HKEY root) {
    // The reference writes straight into layout.ChatStyle, so what was read replaces the old style
    // even when the empty font name below leaves the chat boxes untouched. SaveDisplayStyles later
    // writes this same object back.
    StyleKey& chat = layout.ChatStyle;
    chat = ReadStyleKey(root, ChatStyleKey());
    if (chat.FontName.isEmpty())
        return;
    const float size = FontSizeFromText(chat.FontSize);
    // The chat lines carry their own colour: the history takes no text colour.
    applyFont(window.MessageWindow, chat.FontName, size, chat.FontBold, chat.FontItalic);
    window.MessageWindow.setBackColor(chat.BackColor);
    applyFont(window.txtChatSend, chat.FontName, size, chat.FontBold, chat.FontItalic);
    window.txtChatSend.setForeColor(chat.ForeColor);
    window.txtChatSend.setBackColor(chat.BackColor);
}

// Only the layout changes here. Bold and italic keep the values they had, and so do the chat's
// font settings, since just its two colours are set.
void takeDefaultStyles(LayoutState& layout, int lines) {
    for (int line = 0; line < lines; ++line) {
        LineStyle& style = layout.LineStyles[static_cast<std::size_t>(line)];
        style.FontName = DefaultLineFontName;
        style.FontSize = DefaultStyleFontSize;
        style.ForeColor = Black;
        style.BackColor = White;
    }
    layout.ChatStyle.BackColor = White;
    layout.ChatStyle.ForeColor = Black;
}

} // namespace

void LoadDisplayStyles(ScoraWindow& window, LineStyleProperties& rows, LayoutState& layout,
                       const SessionState& session) {
    const HKEY root = session.SettingsRoot;
    const int lines = lineCountOf(session);
    // The last line stands for the whole set: for 12 lines key 11 is probed, for 24 lines key 23.
    // Styles stored for 12 lines alone therefore do not count as a set for 24, and the defaults
    // are taken.
    if (ReadStyleFontName(root, LineStyleKey(lines - 1)).isEmpty()) {
        takeDefaultStyles(layout, lines);
        return;
    }
    const int shownLines = linesWithRows(window, lines);
    for (int line = 0; line < lines; ++line) {
        const LineStyle style = readableLineStyle(styleOf(ReadStyleKey(root, LineStyleKey(line))));
        // The style is kept even for a line that has no grid row yet; only applying it to the
        // screen depends on the row.
        layout.LineStyles[static_cast<std::size_t>(line)] = style;
        if (line < shownLines)
            applyToRow(rows, line, style);
        // The first line's style doubles as the grid's own.
        if (line == 0)
            applyToGrid(window.DataGrid, style);
    }
    loadLineButtonStyle(window, layout, root, lines);
    loadChatStyle(window, layout, root);
}

void SaveDisplayStyles(const ScoraWindow& window, const LineStyleProperties& rows,
                       const LayoutState& layout, const SessionState& session) {
    const HKEY root = session.SettingsRoot;
    // Unlike loading, a LineCount of 0 is not turned into 12 here: no line keys are written, while
    // the chat and label styles still are.
    const int lines = linesWithRows(window, std::min<int>(session.LineCount, LineSlotCount));
    for (int line = 0; line < lines; ++line) {
        // The row may show a status colour for now; the line's own colour is kept.
        WriteStyleKey(root, LineStyleKey(line),
                      StyleKey{rows.LineFontName(line), FontSizeText(rows.LineFontSize(line)),
                               rows.LineFontBold(line), rows.LineFontItalic(line),
                               rows.LineForeColor(line),
                               layout.LineStyles[static_cast<std::size_t>(line)].BackColor});
    }
    WriteStyleKey(root, ChatStyleKey(), layout.ChatStyle);
    // One label can speak for them all, because loading gives every existing label in the four
    // columns the same style.
    const forms::Label& label = window.LineNum_1[0];
    const forms::StdFont& font = label.font();
    WriteStyleKey(root, LineButtonStyleKey(),
                  StyleKey{font.name, FontSizeText(font.size), font.bold, font.italic,
                           label.foreColor(), label.backColor()});
}
