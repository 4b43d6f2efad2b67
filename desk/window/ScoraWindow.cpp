/*
 * Puts the main window into its start state. design() runs one step per area of the window;
 * designWindow() comes first, so that the form's scale is pixels before the frames are moved onto
 * it. The timers come last: each gets its interval and is left disabled, so none runs from here.
 */
#include "desk/window/ScoraWindow.h"

#include "platform/forms/Color.h"
#include "platform/forms/Screen.h"

ScoraWindow::ScoraWindow()
    : forms::Form(QStringLiteral("frmScora")) {}

ScoraWindow::~ScoraWindow() = default;

void ScoraWindow::design() {
    designWindow();
    designMenus();
    designCallerGrid();
    designLineBoard();
    designHoldDropAndNext();
    designCenterBottom();
    designClockAndLogo();
    designLegacyPanel();
    designTimers();
}

void ScoraWindow::designWindow() {
    // The application title is the same in every language build.
    setCaption(QStringLiteral("Callwright 3.5"));
    setScaleMode(forms::ScaleMode::Pixels);
    setKeyPreview(true);
    setBackColor(forms::RGB(237, 239, 239));
    // The form itself is placed in twips, unlike the frames on it: at 15 twips per pixel, 800 x
    // 600 becomes 12000 x 9000.
    const double width = 800 * forms::Screen::twipsPerPixelX();
    const double height = 600 * forms::Screen::twipsPerPixelY();
    move((forms::Screen::width() - width) / 2, (forms::Screen::height() - height) / 2, width,
         height);
}

void ScoraWindow::designTimers() {
    const struct {
        forms::Timer& timer;
        int interval;
    } timers[] = {
        {HeartBeatTimer, 3000}, {HB_Disconnect_Timer, 50}, {WaitForShowTimer, 7000},
        {RingTimer, 100},       {HoldTimer, 200},          {NextTimer, 200},
        {RecBlinkTimer, 400},   {LineStateTimer, 1000},    {ClockTimer, 100},
        {MouseTimer, 100},      {EventTimer, 990},
    };
    for (const auto& t : timers) {
        t.timer.setEnabled(false);
        t.timer.setInterval(t.interval);
    }
}
