/*
 * Lets the user choose which lines of the show appear. design() builds a label and a two-entry
 * list for every line slot, and onLoad() shows those below the line count and sets them from the
 * layout's flags. OK checks the choices first, then writes the flags into the shared layout and
 * calls the function given to the constructor to apply them. Cancel leaves the flags alone.
 */
#include "desk/appearance/frmLineVisible.h"

#include "desk/state/LayoutState.h"
#include "desk/state/SessionState.h"

#include "platform/forms/MsgBox.h"

namespace {

constexpr int RowsPerColumn = 12;
// These are list positions, so they depend on design() adding Visible before Hidden.
constexpr int VisibleEntry = 0;
constexpr int HiddenEntry = 1;

} // namespace

frmLineVisible::frmLineVisible(LayoutState& layout, const SessionState& session,
                               std::function<void()> setVisibleLines)
    : forms::Form(QStringLiteral("frmLineVisible"))
    , m_layout(layout)
    , m_session(session)
    , m_setVisibleLines(std::move(setVisibleLines)) {}

frmLineVisible::~frmLineVisible() = default;

void frmLineVisible::design() {
    setCaption(tr("Visible Lines"));
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMinButton(false);
    setMaxButton(false);
    setWidth(4815);
    setHeight(5325);
    for (int k = 0; k < LineSlotCount; ++k) {
        const double left = k < RowsPerColumn ? 120 : 2400;
        const double top = 120 + (k % RowsPerColumn) * 330;
        Label1[k].setCaption(tr("Line %1").arg(k + 1));
        Label1[k].move(left, top + 45, 735, 255);
        cmbVisible[k].setStyle(forms::ComboStyle::DropDownList);
        cmbVisible[k].addItem(tr("Visible"));
        cmbVisible[k].addItem(tr("Hidden"));
        cmbVisible[k].move(left + 780, top, 1335, 315);
    }
    btnOK.setCaption(tr("OK"));
    btnOK.move(840, 4200, 1215, 375);
    btnCancel.setCaption(tr("Cancel"));
    btnCancel.move(2640, 4200, 1215, 375);
    btnCancel.setCancel(true);

    btnOK.click = [this] {
        btnOK_Click();
    };
    btnCancel.click = [this] {
        unload();
    };
}

void frmLineVisible::onLoad() {
    for (int k = 0; k < LineSlotCount; ++k) {
        const bool ofTheShow = k < m_session.LineCount;
        cmbVisible[k].setVisible(ofTheShow);
        Label1[k].setVisible(ofTheShow);
        if (!ofTheShow)
            continue;
        cmbVisible[k].setEnabled(true);
        cmbVisible[k].setListIndex(m_layout.LineVisible[static_cast<std::size_t>(k)] ? VisibleEntry
                                                                                     : HiddenEntry);
    }
}

void frmLineVisible::btnOK_Click() {
    int firstVisible = 0;
    while (firstVisible < LineSlotCount && cmbVisible[firstVisible].listIndex() != VisibleEntry)
        ++firstVisible;
    // The scan runs over all slots, so a hit beyond the show's lines counts as none: in an 8-line
    // show, a result of 8 or more means all its lines are hidden. Returning here keeps the dialog
    // open and the flags unchanged.
    if (firstVisible >= m_session.LineCount) {
        forms::MsgBox(tr("At least one line must be visible"), forms::MsgBoxButtons::OkOnly);
        return;
    }
    // Slots beyond the show are written as well; anything but the Hidden entry counts as visible,
    // so a list with no selection gives true.
    for (int k = 0; k < LineSlotCount; ++k)
        m_layout.LineVisible[static_cast<std::size_t>(k)] =
            cmbVisible[k].listIndex() != HiddenEntry;
    if (m_setVisibleLines)
        m_setVisibleLines();
    unload();
}
