#include "desk/session/RegSetInit.h"

#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/session/SettingsStore.h"
#include "desk/state/DeskState.h"
#include "desk/window/DesignPicture.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/MsgBox.h"

namespace {

// What the screener may change during a run and the shut-down saves when asked.
struct RunSettings {
    QString callerLog;
    bool logEnabled = false;
    QString schedule;
    bool schedulerOn = false;
    bool lineNames = false;
    bool lineColors = false;
    bool logoEnabled = false;
    QString logoPath;
};

RunSettings storedRunSettings(HKEY root) {
    const auto text = [&](const char* name) {
        return RegGetString(root, SettingsStore, QString::fromLatin1(name), {});
    };
    const auto number = [&](const char* name) {
        return RegGetDword(root, SettingsStore, QString::fromLatin1(name), 0);
    };
    RunSettings stored;
    stored.callerLog = text("Caller Log");
    stored.logEnabled = number("Log Enabled") != 0;
    stored.schedule = text("Show Schedule");
    stored.schedulerOn = number("Schedule Enable") != 0;
    stored.lineNames = number("Line Name Enable") != 0;
    stored.lineColors = number("Line Color Enable") != 0;
    stored.logoEnabled = number("Logo Enabled") != 0;
    stored.logoPath = text("Logo Path");
    return stored;
}

// The run's values, their check marks saying what the desk does. Read before
// anything is applied: the clock or logo choice stops a running scheduler,
// which the run wants back on.
RunSettings runSettings(const DeskState& state, const ScoraWindow& w) {
    RunSettings run;
    run.callerLog = state.callerData.CallerLogPath;
    run.logEnabled = state.callerData.LogEnabled && w.mnuLogEnable.isChecked();
    run.schedule = state.schedule.ScheduleFilePath;
    run.schedulerOn = w.mnuSchedulerEnable.isChecked();
    run.lineNames = w.mnuLineNames.isChecked();
    run.lineColors = w.mnuLineColors.isChecked();
    run.logoEnabled = state.layout.LogoEnabled;
    run.logoPath = state.layout.LogoPath;
    return run;
}

// "Enable Logging" is checked only while each finished call writes its row:
// a switch stored on without a file logs nothing, so it stays off and the
// screener is told why.
void restoreCallerLogging(DeskContext& desk, const RunSettings& settings) {
    CallerDataState& callerData = desk.state.callerData;
    callerData.CallerLogPath = settings.callerLog;
    callerData.LogEnabled = settings.logEnabled && !settings.callerLog.isEmpty();
    desk.window.mnuLogEnable.setChecked(callerData.LogEnabled);
    if (settings.logEnabled && settings.callerLog.isEmpty())
        forms::MsgBox(ScoraWindow::tr("No Database File selected.  You must first select a file "
                                      "before Caller Data can be logged."),
                      forms::MsgBoxButtons::OkOnly, forms::MsgBoxIcon::Critical,
                      ScoraWindow::tr("Caller Logging Error"));
}

} // namespace

void RegSetInit(DeskContext& desk) {
    DeskState& state = desk.state;
    ScoraWindow& w = desk.window;
    const HKEY root = state.session.SettingsRoot;
    const auto text = [&](const char* name) {
        return RegGetString(root, SettingsStore, QString::fromLatin1(name), {});
    };
    const auto number = [&](const char* name) {
        return RegGetDword(root, SettingsStore, QString::fromLatin1(name), 0);
    };

    // Reading the store is the first attach's job; at every later attach of
    // the run the run's own values and layout hold.
    const bool firstAttach = !state.session.StoredSettingsRead;
    state.session.StoredSettingsRead = true;
    const RunSettings settings = firstAttach ? storedRunSettings(root) : runSettings(state, w);

    restoreCallerLogging(desk, settings);
    state.schedule.ScheduleFilePath = settings.schedule;
    if (!state.schedule.ScheduleFilePath.isEmpty())
        desk.services.LoadActiveSchedule();

    w.mnuLineNames.setChecked(settings.lineNames);
    w.mnuLineNumbers.setChecked(!settings.lineNames);
    if (settings.lineNames)
        desk.services.LoadLineNames();
    else
        desk.services.NumberLineLabels();

    w.mnuLineColors.setChecked(settings.lineColors);
    state.layout.LineColorsOn = settings.lineColors;

    state.layout.LogoEnabled = settings.logoEnabled;
    state.layout.LogoPath = settings.logoPath;
    if (state.layout.LogoEnabled)
        desk.services.mnuShowLogo_Click();
    else
        desk.services.mnuShowClock_Click();
    // A logo file that went missing or holds no picture shows no logo and
    // keeps nothing of the rest from being restored.
    w.imgUserLogo.setPicture(pictureOrNone(state.layout.LogoPath));

    // The scheduler as stored or as the run had it: switched on or off by its
    // own command, never toggled from whatever state the restore left it in.
    state.schedule.SchedulerOn = settings.schedulerOn;
    if (settings.schedulerOn != w.mnuSchedulerEnable.isChecked())
        desk.services.mnuSchedulerEnable_Click();

    desk.services.ApplyPermissions();
    // A reconnect or another attach of the run keeps the window as the
    // screener has it: lines shown, grid, place and size, columns, flip.
    if (!firstAttach)
        return;
    desk.services.SetVisibleLinesFromString(text("Visible Lines"));
    desk.services.SetGridHeight(number("Grid Height"));
    desk.services.SetPositionFromString(text("Position"));
    desk.services.SetColumnWidthsFromString(text("Column Widths"));
    const std::int32_t flip = number("Flip Controls");
    if ((flip == 0 && state.layout.FlipControls) || (flip == 1 && !state.layout.FlipControls))
        desk.services.mnuFlipLineControls_Click();
}
