/*
 * Brings the desk up and takes it down again, with the registry as the memory between runs. The
 * start fills the state with fixed values, settles which registry root holds the settings, and
 * only then loads what depends on that root, opens the link control and picks between reconnecting
 * and the disconnected look. The end runs the other way: heartbeat stopped, settings compared and
 * saved, farewell sent, link closed, log flushed. Comparing and saving are separate passes over
 * the same value names, so a setting added to one belongs in the other too. Both take the station
 * choice from one helper, which itself reads the store.
 */
#include "desk/session/DeskStartup.h"

#include "desk/appearance/LineStyleProperties.h"
#include "desk/callerdata/Chat.h"
#include "desk/logging/ApplicationLogSettings.h"
#include "desk/logging/objSysLogger.h"
#include "desk/session/ConnectionStates.h"
#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/session/Heartbeat.h"
#include "desk/session/LinkLoss.h"
#include "desk/session/RememberedShow.h"
#include "desk/session/ScoraLink.h"
#include "desk/session/SettingsStore.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/App.h"
#include "platform/forms/Color.h"
#include "platform/forms/DeskClock.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/Screen.h"

#include <QDir>
#include <QRandomGenerator>

#include <cmath>

namespace {

HKEY settingsRoot(const DeskContext& desk) {
    return desk.state.session.SettingsRoot;
}

// True is stored as -1, not 1. "Log Enabled" is compared with the store as an exact number, so its
// writer and its comparison must both go through this function.
std::int32_t asFlag(bool value) {
    return value ? -1 : 0;
}

// The result ends in exactly one added slash at most, so a file name can be appended directly:
// "C:/Desk" becomes "C:/Desk/", while a drive root such as "C:/" stays as it is.
QString workingFolder() {
    QString folder = QDir::currentPath().trimmed();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void setLayoutStartValues(LayoutState& layout) {
    layout.RowPixelsNormal = 35;
    layout.RowPixelsDense = 21;
    layout.DefaultWidth = 12300;
    layout.DefaultHeight = 9600;
    layout.LineControlScale = 1.0f;
    layout.IconFolder = forms::App::path() + QStringLiteral("\\icons\\800x600\\");
    layout.IconSetNumber = QStringLiteral("2");
}

// Makes the whole of row 0 bold and names the first four columns, so that code can find a column
// by key. The order of the keys is the order of the columns, and the loop's bound must match the
// length of the list.
void prepareCallerGrid(forms::FlexGrid& grid) {
    grid.setCell(forms::CellProperty::FontBold, 0, 0, 0, grid.cols() - 1, true);
    const char* const keys[] = {"NameField", "LocationField", "CommentsField", "PhoneNoField"};
    for (int col = 0; col < 4; ++col)
        grid.setColKey(col, QString::fromLatin1(keys[col]));
}

// Two successive draws in [0, 1) after seeding from the clock; their product
// favours small numbers, and two desks may draw the same one.
std::int32_t drawDeskId() {
    // Two clocks are mixed, so desks started at the same tick count still get different seeds
    // unless their wall clocks match in the same way.
    QRandomGenerator generator(static_cast<quint32>(forms::deskClock().tickCount()) ^
                               static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
    const double r1 = generator.generateDouble();
    const double r2 = generator.generateDouble();
    // Draws of 0.5 and 0.4 give 200. The product stays below 1000 before rounding, so the result
    // lies between 0 and 1000, both possible.
    return static_cast<std::int32_t>(std::lround(r2 * 1000 * r1));
}

void readHeartbeatSettings(DeskContext& desk) {
    SessionState& session = desk.state.session;
    const HKEY root = settingsRoot(desk);
    session.HeartbeatEnabled =
        RegGetDword(root, SettingsStore, QStringLiteral("HeartBeatEnabled"), 0) <= 0;
    const std::int32_t retries =
        RegGetDword(root, SettingsStore, QStringLiteral("HeartBeatRetryCount"), 0);
    // A missing value reads as 0, so missing, zero and negative counts all become 3 retries; the
    // interval below falls back to 3000 in the same way.
    session.HeartbeatRetries = retries <= 0 ? 3 : retries;
    const std::int32_t interval =
        RegGetDword(root, SettingsStore, QStringLiteral("HeartBeatInterval"), 0);
    session.HeartbeatIntervalMs = interval <= 0 ? 3000 : interval;
    // Comes last because the tick length is worked out from the session, whose heartbeat fields
    // must be filled by then. This sets the interval only; joining a show starts the timer.
    desk.window.HeartBeatTimer.setInterval(
        static_cast<int>(HeartbeatTickInterval(session).count()));
}

// The attach choice the end compares and saves with the joined show: that of
// the last attach the server acknowledged, which a lost link and the failed
// roads after it leave as it was (they move SelectedDirector onto whatever
// station is listed first); without any attach in this run, what is stored.
// Either is saved only with the show it was made in: a join whose attach was
// refused leaves no choice of its own, and the show is saved with "Passive
// Mode", as every join from the menus starts.
QString directorChoice(const DeskContext& desk) {
    const SessionState& session = desk.state.session;
    // Show and host must both match: the same show name on another host counts as a different
    // show.
    const auto ofJoinedShow = [&](const QString& show, const QString& host) {
        return show == session.CurrentShowName && host == session.CurrentHostName;
    };
    // Once an attach has been acknowledged in this run, the store is no longer consulted. After an
    // attach in show A and a plain join of show B, the answer is "Passive Mode", even if the store
    // holds a station for B.
    if (!session.AttachedChoice.isEmpty()) {
        return ofJoinedShow(session.AttachedChoiceShow, session.AttachedChoiceHost)
                   ? session.AttachedChoice
                   : QStringLiteral("Passive Mode");
    }
    const auto stored = [&](const QString& name) {
        return RegGetString(session.SettingsRoot, SettingsStore, name, {});
    };
    return ofJoinedShow(stored(QStringLiteral("Show")), stored(QStringLiteral("Host")))
               ? stored(QStringLiteral("Director"))
               : QStringLiteral("Passive Mode");
}

// These values are written without a question. Errors are not caught here; they pass through
// SaveSettingsOnEnd to its caller.
void saveLayoutValues(DeskContext& desk, ApplicationLogSettings& logSettings) {
    const HKEY root = settingsRoot(desk);
    RegSaveString(root, SettingsStore, QStringLiteral("ApplicationLogging"),
                  logSettings.GetLoggingString());
    desk.services.SaveVisibleLinesAndGeometry();
    RegSaveDword(root, SettingsStore, QStringLiteral("Flip Controls"),
                 desk.state.layout.FlipControls ? 1 : 0);
    desk.services.SaveDisplayStyles();
}

// A call at the end that the link control may refuse (no connection): the
// remaining steps run all the same.
template <typename Call> void tolerateRefusal(Call&& call) {
    // Each call needs its own wrapper: a refusal skips the rest of the callable it came from, but
    // not the steps after it.
    try {
        call();
    } catch (const forms::RuntimeError&) {
        // Deliberately dropped: the desk is ending, and what follows must still run.
    }
}

} // namespace

void LoadDesk(DeskContext& desk, ApplicationLogSettings& logSettings,
              ConfigLocationItems configLocation, const QString& commandLine) {
    DeskState& state = desk.state;
    SessionState& session = state.session;
    ScoraWindow& w = desk.window;

    setLayoutStartValues(state.layout);
    logSettings.CheckLogging();
    session.strAppFolder = workingFolder();
    state.layout.TimeFieldFontSize = 10;
    // -1 stands for no line, since 0 could be taken for an index.
    state.callerData.PopupLine = -1;
    state.callerData.HoverLine = -1;
    state.layout.LineVisible.fill(true);
    prepareCallerGrid(w.DataGrid);
    // The whole command line must be "24"; with a further argument the comparison fails and the
    // flag stays false.
    session.Force24Lines = commandLine == QLatin1String("24");
    // Sizes are in twips. At 15 twips per pixel the window becomes 12000 by 9000.
    w.setWidth(800 * forms::Screen::twipsPerPixelX());
    w.setHeight(600 * forms::Screen::twipsPerPixelY());
    // The four-hybrid item needs a screen at least 1024 pixels wide. At 15 twips per pixel the
    // limit is 15360: an 800-pixel screen (12000) disables the item, one of exactly 1024 keeps it.
    if (static_cast<float>(1024 * forms::Screen::twipsPerPixelX()) > forms::Screen::width())
        w.mnuHybrid[1].setEnabled(false);
    w.mnuFullscreen.setEnabled(false);
    desk.services.InitPermissionNames();

    // This value is read from the machine's hive whatever the root, because it decides the root. A
    // missing value reads as 0 and selects the current user's hive; any other number selects the
    // machine's.
    const bool perMachine =
        RegGetDword(HKEY_LOCAL_MACHINE, SettingsStore, QStringLiteral("ConfigLocation"), 0) != 0;
    session.SettingsRoot = perMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    configLocation.mnuPerMachine.setChecked(perMachine);
    configLocation.mnuPerWindowsUser.setChecked(!perMachine);

    // Nothing that reads stored settings may move above the choice of root; the language menu, for
    // one, looks up its current entry under SettingsRoot.
    desk.services.LoadPermissions();
    session.ChangeShowAllowed = true;
    desk.services.ShowHybridColumns();
    desk.services.LoadLanguageMenu();
    desk.services.LoadDisplayStyles();
    desk.services.LoadFieldNames();
    session.MenuColor = forms::GetSysColor(forms::SystemColor::Menu);
    session.DeskId = drawDeskId();

    // The control must be open before the road back to the show uses it, and the heartbeat
    // settings must be read before a join can start the timer.
    desk.link.OpenControl(QStringLiteral("OpenControl"));
    readHeartbeatSettings(desk);

    // A missing server address and an empty one are treated alike: there is no show to go back to.
    if (!RegGetString(session.SettingsRoot, SettingsStore, QStringLiteral("Server"), {})
             .isEmpty()) {
        ConnectToPrevShow(desk, false);
    } else {
        ResetToDisconnected(desk);
        ShowNotConnectedCaption(w);
    }
    // Centred last, from the size the window has by now: 12000 twips on a screen 15360 wide leaves
    // 1680 on the left.
    w.move((forms::Screen::width() - w.width()) / 2, (forms::Screen::height() - w.height()) / 2);
}

// Reads the store afresh on each call and writes nothing, so it must run before
// SaveSessionSettings to tell the screener anything.
bool SessionSettingsChanged(const DeskContext& desk) {
    const SessionState& session = desk.state.session;
    const HKEY root = settingsRoot(desk);
    const auto storedText = [&](const char* name) {
        return RegGetString(root, SettingsStore, QString::fromLatin1(name), {});
    };
    const auto storedNumber = [&](const char* name) {
        return RegGetDword(root, SettingsStore, QString::fromLatin1(name), 0);
    };
    // Texts that count as changed when missing, and plain texts.
    const auto differsOrEmpty = [&](const char* name, const QString& now) {
        const QString stored = storedText(name);
        return stored.isEmpty() || stored != now;
    };
    const auto differs = [&](const char* name, const QString& now) {
        return storedText(name) != now;
    };
    // Compares truth, not numbers: a stored 1 and a stored -1 both match true. That matters
    // because the menu check marks are saved as 1 and the other flags as -1.
    const auto truthDiffers = [&](const char* name, bool now) {
        return (storedNumber(name) != 0) != now;
    };

    // True when the root in use disagrees with the recorded one: 0 goes with the current user's
    // hive, 1 with the machine's. Any other number counts as no change.
    const std::int32_t location =
        RegGetDword(HKEY_LOCAL_MACHINE, SettingsStore, QStringLiteral("ConfigLocation"), 0);
    const bool locationChanged = (location == 0 && root != HKEY_CURRENT_USER) ||
                                 (location == 1 && root != HKEY_LOCAL_MACHINE);
    const ScoraWindow& w = desk.window;
    const CallerDataState& callerData = desk.state.callerData;
    const ScheduleState& schedule = desk.state.schedule;
    const LayoutState& layout = desk.state.layout;
    // Every entry is evaluated before the loop looks at the first, so the comparisons must stay
    // free of side effects.
    const bool changed[] = {
        locationChanged,
        differsOrEmpty("Server", session.ServerAddress),
        differsOrEmpty("Host", session.CurrentHostName),
        differsOrEmpty("Show", session.CurrentShowName),
        differsOrEmpty("Director", directorChoice(desk)),
        differs("Caller Log", callerData.CallerLogPath),
        storedNumber("Log Enabled") != asFlag(callerData.LogEnabled),
        differs("Show Schedule", schedule.ScheduleFilePath),
        truthDiffers("Schedule Enable", schedule.SchedulerOn),
        truthDiffers("Line Name Enable", w.mnuLineNames.isChecked()),
        truthDiffers("Line Color Enable", w.mnuLineColors.isChecked()),
        differs("User Name", session.UserName),
        differs("Password", session.UserPassword),
        truthDiffers("Hybrid Mode", layout.FourHybridMode),
        truthDiffers("Screen Mode", session.FullScreenMode),
        truthDiffers("Logo Enabled", layout.LogoEnabled),
        differs("Logo Path", layout.LogoPath),
    };
    for (bool one : changed) {
        if (one)
            return true;
    }
    return false;
}

void SaveSessionSettings(const DeskContext& desk) {
    const SessionState& session = desk.state.session;
    const HKEY root = settingsRoot(desk);
    const auto text = [&](const char* name, const QString& value) {
        RegSaveString(root, SettingsStore, QString::fromLatin1(name), value);
    };
    const auto number = [&](const char* name, std::int32_t value) {
        RegSaveDword(root, SettingsStore, QString::fromLatin1(name), value);
    };
    const ScoraWindow& w = desk.window;
    const LayoutState& layout = desk.state.layout;
    // Goes to the machine's hive even when the other settings do not, because LoadDesk looks for
    // it there before it knows the root.
    RegSaveDword(HKEY_LOCAL_MACHINE, SettingsStore, QStringLiteral("ConfigLocation"),
                 root == HKEY_CURRENT_USER ? 0 : 1);
    // Must be written before "Show" and "Host". Without an attach in this run, directorChoice
    // compares the stored pair with the joined show. If the store holds show A with a station and
    // the desk has joined B, it yields "Passive Mode"; with B's names already written, the pair
    // would match and A's station would be kept for B.
    text("Director", directorChoice(desk));
    text("Show", session.CurrentShowName);
    text("Host", session.CurrentHostName);
    text("Server", session.ServerAddress);
    text("Caller Log", desk.state.callerData.CallerLogPath);
    number("Log Enabled", asFlag(desk.state.callerData.LogEnabled));
    text("Show Schedule", desk.state.schedule.ScheduleFilePath);
    number("Schedule Enable", asFlag(desk.state.schedule.SchedulerOn));
    number("Line Name Enable", w.mnuLineNames.isChecked() ? 1 : 0);
    number("Line Color Enable", w.mnuLineColors.isChecked() ? 1 : 0);
    text("User Name", session.UserName);
    text("Password", session.UserPassword);
    number("Hybrid Mode", asFlag(layout.FourHybridMode));
    number("Screen Mode", asFlag(session.FullScreenMode));
    number("Logo Enabled", asFlag(layout.LogoEnabled));
    if (!layout.LogoPath.isEmpty())
        text("Logo Path", layout.LogoPath);
}

void SaveSettingsOnEnd(DeskContext& desk, ApplicationLogSettings& logSettings) {
    SessionState& session = desk.state.session;
    // Both conditions are needed: without a live session and a joined show, neither the layout nor
    // the session settings are touched.
    if (!session.ServerSessionUp || !session.ShowJoined)
        return;
    // The desk is leaving: a silent server must not give the link up (and
    // put a box of its own over the end) while the end asks its question.
    StopHeartbeat(desk);
    // Saved ahead of the question, so that answering No still keeps the layout and appearance.
    saveLayoutValues(desk, logSettings);
    const bool ask =
        SessionSettingsChanged(desk) && RegGetDword(session.SettingsRoot, SettingsStore,
                                                    QStringLiteral("SaveReminderEnable"), 0) == 0;
    if (ask && forms::MsgBox(ScoraWindow::tr("Do you want to save current settings?"),
                             forms::MsgBoxButtons::YesNo, forms::MsgBoxIcon::None,
                             ScoraWindow::tr("Save Settings")) == forms::MsgBoxResult::Yes)
        SaveSessionSettings(desk);
}

void UnloadDesk(DeskContext& desk, ApplicationLogSettings& logSettings) {
    SessionState& session = desk.state.session;
    // Stopped here too, because SaveSettingsOnEnd returns before its own stop when no show is
    // joined. Stopping twice does no harm: it only clears counters and disables the timer.
    StopHeartbeat(desk);
    try {
        SaveSettingsOnEnd(desk, logSettings);
    } catch (const forms::RuntimeError&) {
        // Deliberately dropped: a failed save must not keep the link control open.
    }

    // Only a joined show has desks to say goodbye to; without one the control
    // refuses the text, and the end must go on regardless.
    if (session.ShowJoined) {
        tolerateRefusal([&] {
            PostChatLine(desk.link, session.UserName,
                         QStringLiteral("Bye. I am leaving the Show."));
        });
    }
    // Disconnecting and closing are wrapped separately, so a refused disconnect on a link already
    // down does not skip the close.
    tolerateRefusal([&] { desk.link.Disconnect(QStringLiteral("Disconnect")); });
    tolerateRefusal([&] { desk.link.CloseControl(QStringLiteral("CloseControl")); });
    // Comes last so that lines logged while disconnecting and closing reach the disk as well.
    FlushApplicationLog();
}

void FlushApplicationLog() {
    // Runs the logger's own commit step at once instead of waiting for its timer. The existence
    // test comes first, so the logger is not asked for when there is none; with nothing pending
    // the call does nothing.
    if (sysLoggerExists() && objSysLogger().isCommitPending())
        objSysLogger().timLogFileCommit_Timer();
}
