/*
 * Paints the seconds ring and switches one panel between the clock and the logo. Both menu
 * commands go through showPanel, so the check marks, the visible controls, the clock timer and
 * layout.LogoEnabled change together. Choosing a logo is separate: it changes the picture and its
 * path but not which of the two is shown.
 */
#include "desk/appearance/ClockPanel.h"

#include "desk/lineboard/SecondsRing.h"
#include "desk/state/LayoutState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/DeskClock.h"
#include "platform/forms/RuntimeError.h"

#include <QCoreApplication>

namespace {

constexpr forms::OleColor Black = forms::RGB(0, 0, 0);

// The open dialog's flags: OFN_EXPLORER, OFN_NOREADONLYRETURN,
// OFN_PATHMUSTEXIST and OFN_HIDEREADONLY.
constexpr int LogoDialogFlags = forms::cdl::OFN_EXPLORER | forms::cdl::OFN_NOREADONLYRETURN |
                                forms::cdl::OFN_PATHMUSTEXIST | forms::cdl::OFN_HIDEREADONLY;
// JPEG images are offered first.
constexpr int JpegFilterIndex = 2;

// An empty stopCountdown is passed over, because calling an empty std::function throws.
void stopRunningCountdown(ScoraWindow& window, const CountdownStop& stopCountdown) {
    if (window.mnuSchedulerEnable.isChecked() && stopCountdown)
        stopCountdown();
}

enum class PanelShows { Clock, Logo };

void showPanel(ScoraWindow& w, LayoutState& layout, PanelShows shows,
               const CountdownStop& stopCountdown) {
    const bool clock = shows == PanelShows::Clock;
    w.mnuShowClock.setChecked(clock);
    w.mnuShowLogo.setChecked(!clock);
    // This depends on the scheduler's check mark and not on the panel's present mode, so choosing
    // the panel that is already shown stops a countdown too.
    stopRunningCountdown(w, stopCountdown);
    w.pbxClock.setVisible(clock);
    w.TimeLabel.setVisible(clock);
    w.EventLabel.setVisible(clock);
    w.ClockTimer.setEnabled(clock);
    w.imgUserLogo.setVisible(!clock);
    layout.LogoEnabled = !clock;
}

} // namespace

void DrawClockFace(ScoraWindow& window, LayoutState& layout) {
    forms::PictureBox& clock = window.pbxClock;
    const int lit = SecondsRingPositionOf(forms::deskClock().now().time().second());
    clock.setAutoRedraw(true);
    clock.setDrawWidth(1);
    layout.ClockColor = ClockLightGreen;
    // The whole ring goes black first, so dots lit by an earlier drawing do not stay lit past the
    // current second.
    for (int position = 0; position < SecondsRingPositions; ++position)
        DrawSecondsRingDot(clock, position, Black);
    for (int position = 0; position <= lit; ++position)
        DrawSecondsRingDot(clock, position, layout.ClockColor);
    // lit is a position counted from 0 and ClockDots is a count: position 14 leaves 15 dots lit,
    // and 15 is also the position of the next dot.
    layout.ClockDots = lit + 1;
}

void mnuShowClock_Click(ScoraWindow& window, LayoutState& layout,
                        const CountdownStop& stopCountdown) {
    showPanel(window, layout, PanelShows::Clock, stopCountdown);
}

void mnuShowLogo_Click(ScoraWindow& window, LayoutState& layout,
                       const CountdownStop& stopCountdown) {
    showPanel(window, layout, PanelShows::Logo, stopCountdown);
}

void mnuSetUserLogo_Click(ScoraWindow& window, LayoutState& layout) {
    forms::CommonDialog& dialog = window.cdLogo;
    // A cancel, or a file that holds no picture, ends the command quietly.
    try {
        dialog.setFilter(QCoreApplication::translate(
            "frmScora", "All Files (*.*)|*.*|JPEG Images (*.jpg)|*.jpg|Bitmap Images "
                        "(*.bmp)|*.bmp|Gif Images (*.gif)|*.gif|"));
        // Filter indexes count from 1, so 2 picks the JPEG entry, which stands second after All
        // Files.
        dialog.setFilterIndex(JpegFilterIndex);
        // With this set, a cancel raises an error that the catch below takes, so nothing after
        // showOpen runs.
        dialog.setCancelError(true);
        dialog.setFlags(LogoDialogFlags);
        dialog.setDialogTitle(QCoreApplication::translate("frmScora", "Load Picture"));
        dialog.showOpen();
        const QString path = dialog.fileName();
        const forms::Picture picture = forms::LoadPicture(path);
        if (picture.isEmpty())
            return;
        // The path is stored last: if setting the picture raises a RuntimeError, LogoPath keeps
        // its old value.
        window.imgUserLogo.setPicture(picture);
        layout.LogoPath = path;
    } catch (const forms::RuntimeError&) {
    }
}
