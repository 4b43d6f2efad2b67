#include "desk/session/RegSetInit.h"

#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/session/SettingsStore.h"
#include "desk/state/DeskState.h"
#include "desk/window/DesignPicture.h"
#include "desk/window/ScoraWindow.h"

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

    state.callerData.CallerLogPath = text("Caller Log");
    state.callerData.LogEnabled = number("Log Enabled") != 0;
    if (state.callerData.LogEnabled)
        w.mnuLogEnable.setChecked(true);
    state.schedule.ScheduleFilePath = text("Show Schedule");
    const bool schedulerStored = number("Schedule Enable") != 0;
    if (!state.schedule.ScheduleFilePath.isEmpty())
        desk.services.LoadActiveSchedule();

    const bool lineNames = number("Line Name Enable") != 0;
    w.mnuLineNames.setChecked(lineNames);
    w.mnuLineNumbers.setChecked(!lineNames);
    if (lineNames)
        desk.services.LoadLineNames();
    else
        desk.services.NumberLineLabels();

    const bool lineColors = number("Line Color Enable") != 0;
    w.mnuLineColors.setChecked(lineColors);
    state.layout.LineColorsOn = lineColors;

    state.layout.LogoEnabled = number("Logo Enabled") != 0;
    state.layout.LogoPath = text("Logo Path");
    if (state.layout.LogoEnabled)
        desk.services.mnuShowLogo_Click();
    else
        desk.services.mnuShowClock_Click();
    // A logo file that went missing or holds no picture shows no logo and
    // keeps nothing of the rest from being restored.
    w.imgUserLogo.setPicture(pictureOrNone(state.layout.LogoPath));

    // The scheduler as stored: switched on or off by its own command, never
    // toggled from whatever state the run left it in.
    state.schedule.SchedulerOn = schedulerStored;
    if (schedulerStored != w.mnuSchedulerEnable.isChecked())
        desk.services.mnuSchedulerEnable_Click();

    desk.services.ApplyPermissions();
    // A reconnect or another attach of the run keeps the window as the
    // screener has it: lines shown, grid, place and size, columns, flip.
    if (state.layout.StoredLayoutRestored)
        return;
    state.layout.StoredLayoutRestored = true;
    desk.services.SetVisibleLinesFromString(text("Visible Lines"));
    desk.services.SetGridHeight(number("Grid Height"));
    desk.services.SetPositionFromString(text("Position"));
    desk.services.SetColumnWidthsFromString(text("Column Widths"));
    const std::int32_t flip = number("Flip Controls");
    if ((flip == 0 && state.layout.FlipControls) || (flip == 1 && !state.layout.FlipControls))
        desk.services.mnuFlipLineControls_Click();
}
