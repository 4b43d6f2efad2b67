/*
 * Switches the line board between two and four hybrid columns by resizing its frames, showing or
 * hiding the extra columns' controls and recording the outcome in FourHybridMode. mnuHybrid_Click
 * drives the switch and calls the supplied steps for work on the rest of the window. The flag must
 * change before the last showHybridColumns step of either branch, as that step depends on it. The
 * window's width is settled last, after the mode and the visible lines.
 */
#include "desk/appearance/HybridColumns.h"

#include "desk/state/LayoutState.h"
#include "desk/state/SessionState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/Screen.h"

#include <algorithm>
#include <array>

namespace {

constexpr double TwoHybridLineButtonsWidth = 225;
// One pixel more than the 177 of old: the second column's buttons end at 177.67.
constexpr double TwoHybridHoldDropWidth = 178;
constexpr double FourHybridLineButtonsWidth = 425;
constexpr double FourHybridHoldDropWidth = 369;
// The show and hide loops use indexes 0 to 11 without asking whether a control exists, so the
// extra columns' arrays must hold all twelve.
constexpr int DesignedLines = 12;

void checkMode(ScoraWindow& window, HybridModeIndex mode) {
    window.mnuHybrid[0].setChecked(mode == HybridModeIndex::TwoHybrids);
    window.mnuHybrid[1].setChecked(mode == HybridModeIndex::FourHybrids);
}

// The line buttons and line-number labels of hybrid columns 2 and 3 for line i.
std::array<forms::Control*, 4> fourColumnLineControls(ScoraWindow& window, int i) {
    // Columns count from 0 here, so columns 2 and 3 are the controls named Col3 and Col4.
    return {&window.LineButtonCol3[i], &window.LineNum_3[i], &window.LineButtonCol4[i],
            &window.LineNum_4[i]};
}

std::array<forms::Control*, 4> fourColumnHoldAndDrop(ScoraWindow& window) {
    return {&window.HoldButtCol3, &window.HoldButtCol4, &window.DropButtCol3, &window.DropButtCol4};
}

void setFourColumnLineVisible(ScoraWindow& window, int i, bool visible) {
    for (forms::Control* control : fourColumnLineControls(window, i))
        control->setVisible(visible);
    // The lamp is handled apart from fourColumnLineControls because enableFourColumnButtons also
    // walks that list, and lamps are only shown or hidden.
    window.LEDIcon2[i].setVisible(visible);
}

// The separators, hold and drop buttons and captions of hybrid columns 2 and 3.
void setFourColumnFrameControlsVisible(ScoraWindow& window, bool visible) {
    window.lnExtSep.setVisible(visible);
    window.lnExtSep2.setVisible(visible);
    for (forms::Control* control : fourColumnHoldAndDrop(window))
        control->setVisible(visible);
    window.lblHybrid3.setVisible(visible);
    window.lblHybrid4.setVisible(visible);
}

void enableFourColumnButtons(ScoraWindow& window, std::int32_t lineCount) {
    // Stops at the first index without a third-column button: 24 lines with twelve buttons end at
    // i = 12. The other three arrays are taken to reach as far as this one.
    for (int i = 0; i < lineCount && window.LineButtonCol3.exists(i); ++i) {
        for (forms::Control* control : fourColumnLineControls(window, i))
            control->setEnabled(true);
    }
    for (forms::Control* control : fourColumnHoldAndDrop(window))
        control->setEnabled(true);
}

// A step may be left empty; calling an empty std::function would throw std::bad_function_call.
void runIf(const std::function<void()>& step) {
    if (step)
        step();
}

} // namespace

bool FourHybridsPossible(const SessionState& session) {
    // Both sides are in twips. At 15 twips to the pixel the limit is 1024 * 15 = 15360, and a
    // screen of exactly that width passes.
    const bool wideScreen = forms::Screen::width() >= 1024 * forms::Screen::twipsPerPixelX();
    return wideScreen && !session.TwentyFourLineMode;
}

void mnuHybrid_Click(ScoraWindow& window, LayoutState& layout, const SessionState& session,
                     const HybridLayoutSteps& steps, std::int32_t index, HybridWidthFloor floor) {
    const bool four = index == static_cast<std::int32_t>(HybridModeIndex::FourHybrids) &&
                      FourHybridsPossible(session);
    if (four) {
        window.frameLineButtons.setWidth(FourHybridLineButtonsWidth);
        window.frameHoldDrop.setWidth(FourHybridHoldDropWidth);
        checkMode(window, HybridModeIndex::FourHybrids);
        if (session.FullScreenMode)
            runIf(steps.showHybridColumns);
        layout.FourHybridMode = true;
        runIf(steps.showHybridColumns);
        if (session.FullScreenMode)
            runIf(steps.fullscreenToggle);
        if (!session.PassiveMode)
            enableFourColumnButtons(window, session.LineCount);
    } else {
        window.frameLineButtons.setWidth(TwoHybridLineButtonsWidth);
        window.frameHoldDrop.setWidth(TwoHybridHoldDropWidth);
        checkMode(window, HybridModeIndex::TwoHybrids);
        if (session.FullScreenMode)
            runIf(steps.fullscreenToggle);
        // Called only when leaving four hybrids, because it also resets the window's width;
        // choosing two again must not shrink the window. On a 1920-pixel screen at 15 twips it
        // sets 800 * 15 = 12000, which the floor below raises to 15200, while KeepWidth leaves it
        // at 12000.
        if (layout.FourHybridMode)
            SetTwoHybridLayout(window, layout);
        layout.FourHybridMode = false;
        runIf(steps.showHybridColumns);
        if (session.FullScreenMode)
            runIf(steps.fullscreenToggle);
    }
    runIf(steps.setVisibleLines);
    // The floor gives way to a screen narrower than itself, so the window stays on it.
    const double narrowest =
        std::min(HybridModeWindowWidth, forms::Screen::workArea(window).width());
    // positionControls is called here only when the width is left alone. A 12000-twip window grows
    // to 15200 on a work area of 19200, but only to 15000 on one of 15000.
    if (floor == HybridWidthFloor::Apply && window.width() < narrowest)
        window.setWidth(narrowest);
    else
        runIf(steps.positionControls);
}

void SetTwoHybridLayout(ScoraWindow& window, LayoutState& layout) {
    window.frameLineButtons.setWidth(TwoHybridLineButtonsWidth);
    window.frameHoldDrop.setWidth(TwoHybridHoldDropWidth);
    checkMode(window, HybridModeIndex::TwoHybrids);
    layout.FourHybridMode = false;
    HideFourColumnControls(window);
    const double perPixel = forms::Screen::twipsPerPixelX();
    // Only a screen exactly 1280 pixels wide gets 1024; wider and narrower ones both get 800.
    const bool screen1280 = forms::Screen::width() == 1280 * perPixel;
    window.setWidth((screen1280 ? 1024 : 800) * perPixel);
}

void HideFourColumnControls(ScoraWindow& window) {
    // All twelve lines are hidden, whatever LineVisible says, so nothing stays behind from a line
    // shown earlier.
    for (int i = 0; i < DesignedLines; ++i)
        setFourColumnLineVisible(window, i, false);
    setFourColumnFrameControlsVisible(window, false);
}

void ShowFourHybridControls(ScoraWindow& window, const LayoutState& layout) {
    // Comes before the early return so that the menu is enabled with two hybrids as well.
    window.mnuMode.setEnabled(true);
    if (!layout.FourHybridMode)
        return;
    // A hidden line's controls stand on the visible line before it: shown,
    // they would cover that line's buttons and take its clicks.
    for (int i = 0; i < DesignedLines; ++i)
        setFourColumnLineVisible(window, i, layout.LineVisible[static_cast<std::size_t>(i)]);
    setFourColumnFrameControlsVisible(window, true);
}

void ToggleFlipControls(ScoraWindow& window, LayoutState& layout) {
    layout.FlipControls = !layout.FlipControls;
    window.mnuFlipLineControls.setChecked(layout.FlipControls);
}
