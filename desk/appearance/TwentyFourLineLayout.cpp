/*
 * Adds slots 12 to 23 to the per-line control arrays for a 24-line show, and takes them away
 * again. Building makes the elements, sets their visibility and the lamp pictures, and only then
 * runs the caller's steps, so that styles and layout find every element in place. Restoring also
 * sets the grid rows and the line count back, but leaves the layout to the caller.
 */
#include "desk/appearance/TwentyFourLineLayout.h"

#include "desk/appearance/HybridColumns.h"
#include "desk/appearance/ScreenProfile.h"
#include "desk/appearance/VisibleLines.h"
#include "desk/state/LayoutState.h"
#include "desk/state/SessionState.h"
#include "desk/window/ScoraWindow.h"

namespace {

constexpr int DesignedLines = 12;
// One heading row above the twelve lines.
constexpr int TwelveLineGridRows = DesignedLines + 1;
// Each new element starts this far below the one before; the layout that
// follows gives every line its place.
constexpr double NewElementDrop = 33;

// An existing slot is reused, but its top is set again. Slots must be filled in rising order, as
// each takes its place from slot - 1: below an element at 300 the next one goes to 333.
template <typename T> T& ensureElement(forms::ControlArray<T>& array, int slot) {
    if (!array.exists(slot))
        array.load(slot);
    T& element = array[slot];
    if (array.exists(slot - 1))
        element.setTop(array[slot - 1].top() + NewElementDrop);
    return element;
}

template <typename T> void addElement(forms::ControlArray<T>& array, int slot) {
    ensureElement(array, slot).setVisible(true);
}

void addNumberLabel(forms::ControlArray<forms::Label>& array, int slot) {
    forms::Label& label = ensureElement(array, slot);
    // Slots count from 0 and captions from 1, so slot 12 reads "13".
    label.setCaption(QString::number(slot + 1));
    label.setVisible(true);
}

// Each array is checked on its own, so a slot that only some of them hold is still removed
// cleanly.
template <typename... Arrays> void removeElements(int slot, Arrays&... arrays) {
    const auto remove = [slot](auto& array) {
        if (array.exists(slot))
            array.unload(slot);
    };
    (remove(arrays), ...);
}

// Calling an empty std::function throws, so a step left unset is skipped.
void runIf(const std::function<void()>& step) {
    if (step)
        step();
}

} // namespace

void BuildTwentyFourLineLayout(ScoraWindow& w, LayoutState& layout, const QString& programFolder,
                               const TwentyFourLineSteps& steps) {
    w.mnuFullscreen.setEnabled(false);
    w.mnuMode.setEnabled(false);
    if (w.LEDIcon2[0].isVisible())
        HideFourColumnControls(w);
    // Everything is made visible here without regard to LineVisible; ApplyLineVisibility corrects
    // that after the loop.
    for (int slot = DesignedLines; slot < LineSlotCount; ++slot) {
        addElement(w.TimeField, slot);
        addElement(w.LEDIcon, slot);
        addElement(w.LEDIcon2, slot);
        addNumberLabel(w.LineNum_1, slot);
        addElement(w.LineButtonCol1, slot);
        addNumberLabel(w.LineNum_2, slot);
        addElement(w.LineButtonCol2, slot);
        addNumberLabel(w.LineNum_3, slot);
        addElement(w.LineButtonCol3, slot);
        addNumberLabel(w.LineNum_4, slot);
        addElement(w.LineButtonCol4, slot);
    }
    // The new lines show as the visible lines say, on two hybrids.
    ApplyLineVisibility(w, layout);
    w.lnExtSep.setVisible(false);
    w.lnExtSep2.setVisible(false);
    // Both 24-line profiles carry this same folder and set number, so applying one of them later
    // leaves the pictures unchanged.
    layout.IconFolder = ProfileIconFolder(programFolder, ScreenProfile640);
    layout.IconSetNumber = QStringLiteral("1");
    runIf(steps.loadDisplayStyles);
    runIf(steps.resizeScora);
}

void RestoreTwelveLineLayout(ScoraWindow& w, SessionState& session) {
    w.mnuFullscreen.setEnabled(true);
    w.mnuMode.setEnabled(true);
    for (int slot = DesignedLines; slot < LineSlotCount; ++slot) {
        removeElements(slot, w.TimeField, w.LEDIcon, w.LEDIcon2, w.LineButtonCol1, w.LineButtonCol2,
                       w.LineButtonCol3, w.LineButtonCol4, w.LineNum_1, w.LineNum_2, w.LineNum_3,
                       w.LineNum_4);
    }
    // Until the next show information arrives (never, when the server was
    // given up) nothing may count or place the removed lines.
    w.DataGrid.setRows(TwelveLineGridRows);
    session.LineCount = DesignedLines;
}
