/*
 * Edits the names of a show's lines, one box per line and hybrid column. boxesShown() decides
 * which boxes count, and loading, sizing and saving all go by it. design() places every box at the
 * default spacing and hides it; onLoad() then fills and reveals the ones in use, fits the form to
 * them, closes up the rows if the screen is too low, and centres the result. Save writes the
 * counted boxes to the settings and, if the line names menu item is checked, has the main window
 * load them again.
 */
#include "desk/appearance/frmLineNames.h"

#include "desk/appearance/LineNames.h"
#include "desk/session/SettingsStore.h"
#include "desk/state/LayoutState.h"
#include "desk/state/SessionState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/Screen.h"

#include <algorithm>

namespace {

constexpr double RowSpacing = 360;
constexpr double FirstRowTop = 360;
constexpr double ColumnLefts[HybridColumnCount] = {1080, 3000, 4920, 6840};
constexpr double BoxWidth = 1215;
constexpr double BoxHeight = 285;
constexpr double ButtonTop = 9240;
// The margin right of the last column and the room below the last row.
constexpr double RightMargin = 200;
constexpr double RoomBelowRows = 1500;
constexpr double ButtonsBelowRows = 500;
constexpr int OuterColumnLines = 12;

constexpr double ButtonHeight = 375;
constexpr double BottomMargin = 120;

double rowTop(int line, double spacing = RowSpacing) {
    return FirstRowTop + line * spacing;
}

} // namespace

frmLineNames::frmLineNames(ScoraWindow& main, const LayoutState& layout,
                           const SessionState& session)
    : forms::Form(QStringLiteral("frmLineNames"))
    , m_main(main)
    , m_layout(layout)
    , m_session(session) {}

frmLineNames::~frmLineNames() = default;

forms::ControlArray<forms::TextBox>& frmLineNames::boxesOf(int column) {
    forms::ControlArray<forms::TextBox>* const boxes[HybridColumnCount] = {&txtHyb1, &txtHyb2,
                                                                           &txtHyb3, &txtHyb4};
    return *boxes[column];
}

// Columns 0 and 1 take up to LineSlotCount lines; columns 2 and 3 count only with four hybrids,
// and stop at 12 because their arrays hold no more. With 20 lines and four hybrids the columns
// give 20, 20, 12 and 12. A negative line count gives 0.
int frmLineNames::boxesShown(int column) const {
    if (column >= 2 && !m_layout.FourHybridMode)
        return 0;
    const int lines = std::clamp(m_session.LineCount, 0, LineSlotCount);
    return column >= 2 ? std::min(lines, OuterColumnLines) : lines;
}

void frmLineNames::design() {
    setCaption(QStringLiteral("Callwright 3.5"));
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMinButton(false);
    setMaxButton(false);
    setWidth(8460);
    setHeight(9840);
    forms::Label* const headings[HybridColumnCount] = {&Label2, &Label3, &Label4, &Label5};
    for (int column = 0; column < HybridColumnCount; ++column) {
        headings[column]->setCaption(tr("Hybrid %1").arg(column + 1));
        headings[column]->move(ColumnLefts[column], 60, BoxWidth, 255);
        headings[column]->setVisible(column < 2);
        forms::ControlArray<forms::TextBox>& boxes = boxesOf(column);
        for (int line = 0; line < boxes.count(); ++line) {
            boxes[line].move(ColumnLefts[column], rowTop(line), BoxWidth, BoxHeight);
            boxes[line].setVisible(false);
        }
    }
    for (int line = 0; line < LineSlotCount; ++line) {
        Label1[line].setCaption(tr("Line %1").arg(line + 1));
        Label1[line].move(120, rowTop(line) + 30, 855, 255);
        Label1[line].setVisible(false);
    }
    cmdSave.setCaption(tr("Save"));
    cmdSave.move(3023, ButtonTop, 1215, 375);
    cmdExit.setCaption(tr("Exit"));
    cmdExit.move(4440, ButtonTop, 1215, 375);
    cmdExit.setCancel(true);

    cmdSave.click = [this] {
        cmdSave_Click();
    };
    cmdExit.click = [this] {
        unload();
    };
}

void frmLineNames::fillColumn(int column) {
    forms::ControlArray<forms::TextBox>& boxes = boxesOf(column);
    const QString key = LineNamesKey(m_session.CurrentShowName, column);
    for (int line = 0; line < boxesShown(column); ++line) {
        boxes[line].setVisible(true);
        boxes[line].setText(
            RegGetString(m_session.SettingsRoot, key, LineNameValue(line), QString()));
    }
}

void frmLineNames::onLoad() {
    if (m_layout.FourHybridMode) {
        fillColumn(2);
        fillColumn(3);
        Label4.setVisible(true);
        Label5.setVisible(true);
    }
    fillColumn(0);
    fillColumn(1);
    for (int line = 0; line < boxesShown(0); ++line)
        Label1[line].setVisible(true);
    // The order matters: keepRowsInView() starts from the button position fitToLines() leaves, and
    // centring needs the final width and height.
    fitToLines();
    keepRowsInView();
    move((forms::Screen::width() - width()) / 2, (forms::Screen::height() - height()) / 2);
}

// Narrower with two hybrids, shorter with twelve lines or fewer; with no show
// joined there is no row to fit to, and the dialog keeps its design.
void frmLineNames::fitToLines() {
    const int lines = boxesShown(0);
    if (lines == 0)
        return;
    const int last = lines - 1;
    if (!m_layout.FourHybridMode) {
        // With the design's numbers the width becomes 3000 + 1215 + 200 = 4415, and Save moves
        // from 3023 to 3023 - 2207.5 + 200 = 1015.5.
        const double newWidth = txtHyb2[last].left() + txtHyb2[last].width() + RightMargin;
        setWidth(newWidth);
        for (forms::CommandButton* button : {&cmdExit, &cmdSave})
            button->setLeft(button->left() - newWidth / 2 + RightMargin);
    }
    if (lines <= OuterColumnLines) {
        const double lastTop = txtHyb1[last].top();
        setHeight(lastTop + RoomBelowRows);
        for (forms::CommandButton* button : {&cmdExit, &cmdSave})
            button->setTop(lastTop + ButtonsBelowRows);
    }
}

// The window manager's frame may be larger than the one the design assumed,
// and a 24-line show's dialog is taller than a 600-pixel screen: the rows
// close up as far as the screen needs (never closer than a box and a pixel),
// and the client area ends under the buttons. With no show the buttons stand
// under the headings.
void frmLineNames::keepRowsInView() {
    const int lines = boxesShown(0);
    const double pixel = forms::Screen::twipsPerPixelY();
    const QMargins frame = designedFrame();
    const double room =
        forms::Screen::workArea(*this).height() - (frame.top() + frame.bottom()) * pixel;
    double buttonsTop = lines == 0 ? FirstRowTop : cmdSave.top();
    const double excess = buttonsTop + ButtonHeight + BottomMargin - room;
    // The first row stays put, so the excess is shared among the lines - 1 gaps; a single line has
    // no gap and would divide by zero. For 24 lines, buttons at 9240 and a room of 8700, the
    // excess is 9240 + 375 + 120 - 8700 = 1035, and the spacing drops by 1035 / 23 = 45 to 315, if
    // a box and a pixel are no taller. The buttons then stand at 8205 and end, with the margin, at
    // exactly 8700.
    if (excess > 0 && lines > 1) {
        const double gapAboveButtons = buttonsTop - rowTop(lines - 1);
        const double spacing = std::max(BoxHeight + pixel, RowSpacing - excess / (lines - 1));
        placeRows(spacing);
        buttonsTop = rowTop(lines - 1, spacing) + gapAboveButtons;
    }
    for (forms::CommandButton* button : {&cmdExit, &cmdSave})
        button->setTop(buttonsTop);
    const double neededHeight = buttonsTop + ButtonHeight + BottomMargin;
    // In these two cases fitToLines() left the design's height, so the client area is set to what
    // is needed, larger or smaller. From 1 to 12 lines the height was already fitted and is only
    // enlarged.
    const bool keptDesignHeight = lines == 0 || lines > OuterColumnLines;
    if (keptDesignHeight || neededHeight > scaleHeight())
        setClientSize(scaleWidth(), neededHeight);
}

// Hidden rows move too, so each box stays level with its label; the 30 is the same offset design()
// gives the labels.
void frmLineNames::placeRows(double spacing) {
    for (int column = 0; column < HybridColumnCount; ++column) {
        forms::ControlArray<forms::TextBox>& boxes = boxesOf(column);
        for (int line = 0; line < boxes.count(); ++line)
            boxes[line].setTop(rowTop(line, spacing));
    }
    for (int line = 0; line < LineSlotCount; ++line)
        Label1[line].setTop(rowTop(line, spacing) + 30);
}

void frmLineNames::cmdSave_Click() {
    for (int column = 0; column < HybridColumnCount; ++column) {
        const QString key = LineNamesKey(m_session.CurrentShowName, column);
        forms::ControlArray<forms::TextBox>& boxes = boxesOf(column);
        // Boxes that do not count are not written, so with two hybrids the names stored for
        // columns 2 and 3 stay as they are.
        for (int line = 0; line < boxesShown(column); ++line)
            RegSaveString(m_session.SettingsRoot, key, LineNameValue(line), boxes[line].text());
    }
    if (m_main.mnuLineNames.isChecked())
        LoadLineNames(m_main, m_layout, m_session);
    unload();
}
