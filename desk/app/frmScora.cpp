#include "desk/app/frmScora.h"

#include "platform/forms/Color.h"
#include "platform/forms/Screen.h"

frmScora::frmScora()
    : forms::Form(QStringLiteral("frmScora")) {}

frmScora::~frmScora() = default;

void frmScora::design() {
    designWindow();
    designMenus();
    designCallerGrid();
    designLineBoard();
    designHoldDropAndNext();
    designCenterBottom();
    designClockAndLogo();
    designLegacyPanel();
    designTimers();
    wireEvents();
}

void frmScora::designWindow() {
    // The application title is the same in every language build.
    setCaption(QStringLiteral("Callwright 3.5"));
    setScaleMode(forms::ScaleMode::Pixels);
    setKeyPreview(true);
    setBackColor(forms::RGB(237, 239, 239));
    const double width = 800 * forms::Screen::twipsPerPixelX();
    const double height = 600 * forms::Screen::twipsPerPixelY();
    move((forms::Screen::width() - width) / 2, (forms::Screen::height() - height) / 2, width,
         height);
}

void frmScora::designTimers() {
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

void frmScora::wireEvents() {
    mnuPerMachine.click = [this] {
        m_configLocation.mnuPerMachine_Click();
    };
    mnuPerWindowsUser.click = [this] {
        m_configLocation.mnuPerWindowsUser_Click();
    };
    mnuLogToFile.click = [this] {
        m_applicationLog.mnuLogToFile_Click();
    };
    mnuLogToPort.click = [this] {
        m_applicationLog.mnuLogToPort_Click();
    };
    mnuLogToUDPSysLog.click = [this] {
        m_applicationLog.mnuLogToUDPSysLog_Click();
    };
}
