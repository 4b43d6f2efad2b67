/*
 * Joins the main window's controls, timers and menus to the desk's free functions, which do the
 * work on the state this class holds. Input comes in two ways: handlers set in wireEvents() run on
 * clicks, keys and timers, and onScoraEvent() hands each event of the link control to its
 * function. The many short members pass the window and the right parts of the state on to free
 * functions of the same name, or serve as steps that those functions call back. Changes to the
 * layout end in PositionControls(). The link control is created before the desk loads and released
 * after it unloads.
 */
#include "desk/app/frmScora.h"

#include "desk/appearance/ClockPanel.h"
#include "desk/appearance/ControlPlacement.h"
#include "desk/appearance/DisplayStyles.h"
#include "desk/appearance/FieldLabels.h"
#include "desk/appearance/LineNames.h"
#include "desk/appearance/PhoneColumn.h"
#include "desk/appearance/ScreenProfile.h"
#include "desk/appearance/TwentyFourLineLayout.h"
#include "desk/appearance/VisibleLines.h"
#include "desk/appearance/WindowGeometry.h"
#include "desk/callerdata/CallClose.h"
#include "desk/callerdata/CallerGridInteraction.h"
#include "desk/callerdata/CallerLogMenu.h"
#include "desk/callerdata/CallerTexts.h"
#include "desk/callerdata/Chat.h"
#include "desk/callerdata/CommentPopup.h"
#include "desk/lineboard/LampAnimations.h"
#include "desk/lineboard/LineStateMachine.h"
#include "desk/lineboard/StudioEvents.h"
#include "desk/scheduler/ScheduleCountdown.h"
#include "desk/session/DeskStartup.h"
#include "desk/session/Heartbeat.h"
#include "desk/session/LanguageMenu.h"
#include "desk/session/SessionReplies.h"
#include "desk/session/SettingsStore.h"
#include "desk/session/ShowJoining.h"
#include "desk/session/UserPermissions.h"
#include "desk/session/WaitForShowTimer.h"

#include "platform/forms/App.h"
#include "platform/forms/MessagePump.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"

using namespace linkctl;

// The event handler is only stored here; the control itself is made in onLoad(). endProgram is a
// replaceable callback, and an empty one is allowed: onUnload() and ResizeScora() test it before
// the call.
frmScora::frmScora()
    : endProgram([](int exitCode) { forms::ExitProcess(exitCode); })
    , m_scora([this](const ScoraEvent& event) { onScoraEvent(event); }) {}

frmScora::~frmScora() = default;

// The handlers go on after the base class has set up the window, so they are not run by what that
// set-up does to the controls.
void frmScora::design() {
    ScoraWindow::design();
    wireEvents();
}

void frmScora::onLoad() {
    // The control sits on the window: it is made as the window loads, and a
    // control that cannot be made fails the load.
    m_scora.create();
    // Comes after create(), so that the link control exists by the time the desk's start-up runs.
    LoadDesk(m_desk, m_applicationLog, {mnuPerMachine, mnuPerWindowsUser},
             forms::App::commandLine());
}

// The order matters: the desk unloads while the link control still exists, the messages this
// causes are handled, and only then is the control released. cancel is left untouched, so this
// handler does not stop the window from closing.
void frmScora::onUnload(int& cancel) {
    (void)cancel;
    UnloadDesk(m_desk, m_applicationLog);
    // Events and messages raised while the control closed are handled before the end.
    for (int pass = 0; pass < 1001; ++pass)
        forms::DoEvents();
    m_scora.release();
    // Must stay last, since the callback set by the constructor exits the process and nothing
    // after it would run.
    if (endProgram)
        endProgram(0);
}

void frmScora::onResize() {
    ResizeScora();
}

void frmScora::onMouseMove(int, int, double, double) {
    HideCommentPopupOnHover();
}

// Chooses the screen profile, sets the font size that depends on the screen, brings the window
// inside the screen and then places the controls. It runs for each resize of the window, and also
// when the hybrid columns are shown or the 24-line layout is built.
void frmScora::ResizeScora() {
    // The band comes from the height of the screen, not of the window, so dragging the window's
    // edge does not by itself change the profile.
    const ScreenBand band = screenBand(forms::Screen::height(), forms::Screen::twipsPerPixelY());
    const LineLayout lines =
        state.session.TwentyFourLineMode ? LineLayout::TwentyFourLines : LineLayout::TwelveLines;
    if (ApplyScreenProfile(state.layout, band, lines, forms::App::path()) ==
        ProfileOutcome::ScreenTooSmall) {
        // An orderly stop, but not the window's shut-down: nothing is saved
        // and the link control is left as it is.
        forms::MsgBox(tr("Callwright in 24 line mode requires at least 800x600 screen resolution"),
                      forms::MsgBoxButtons::OkOnly);
        // endProgram may be empty or may return, so the return below is needed as well: without it
        // the window would be laid out for a screen that was just found too small.
        if (endProgram)
            endProgram(0);
        return;
    }
    state.layout.TimeFieldFontSize =
        TimeFieldFontSizeFor(forms::Screen::width(), forms::Screen::twipsPerPixelX());
    // A size that does not fit the screen is brought inside it; that change
    // lays the window out itself, inside this call.
    if (!m_keepingOnScreen) {
        // KeepWindowOnScreen can change the window's size, which enters this method again through
        // onResize(). The flag makes that inner call skip this block and go on to
        // PositionControls(); without it the inner call would start correcting the size again.
        m_keepingOnScreen = true;
        KeepWindowOnScreen(*this);
        m_keepingOnScreen = false;
    }
    PositionControls();
}

// The leading :: is needed in the members that share their name with a free function: within the
// class the plain name finds the member first.
void frmScora::PositionControls() {
    ::PositionControls(*this, state.layout, state.session);
}

void frmScora::mnuFullscreen_Click() {}

// Wraps this window's own methods as callbacks, so that the free mnuHybrid_Click can decide which
// of them to run and when. They capture this, so the steps must not be used after the window is
// gone. showHybridColumns runs ResizeScora() too, and so already places the controls once.
HybridLayoutSteps frmScora::hybridLayoutSteps() {
    return HybridLayoutSteps{
        .showHybridColumns = [this] { ShowHybridColumns(); },
        .setVisibleLines = [this] { SetVisibleLines(); },
        .positionControls = [this] { PositionControls(); },
        .fullscreenToggle = [this] { mnuFullscreen_Click(); },
    };
}

std::int32_t frmScora::GetVisibleLineCount() const {
    return ::GetVisibleLineCount(state.layout, state.session.LineCount);
}

// Brings the window in line with the visible lines held in state.layout. EnsureSomeLineVisible
// comes first because it may correct that state, which ApplyLineVisibility then puts on the
// controls.
void frmScora::SetVisibleLines() {
    EnsureSomeLineVisible(state.layout, state.session.LineCount);
    ApplyLineVisibility(*this, state.layout);
    // Passes the grid's present height in again, so that it is worked out anew for the lines now
    // shown. The height is a double and is rounded to the nearest whole number: 1234.6 becomes
    // 1235.
    SetGridHeight(static_cast<std::int32_t>(std::lround(DataGrid.height())));
    PositionControls();
}

// Sets the handlers of the window's menus and timers and calls the three other wire methods for
// the rest. The lambdas capture this and read the state when the event comes, not when they are
// set, so they see later changes to the session and the layout.
void frmScora::wireEvents() {
    wireCallControls();
    wireAppearanceCommands();
    // A click in the menu goes straight to the free function and leaves its last argument at the
    // default. The member mnuHybrid_Click is the one that chooses whether the window keeps its
    // width.
    mnuHybrid.setHandler(&forms::Menu::click, forms::Event<>::IndexedHandler([this](int Index) {
        ::mnuHybrid_Click(*this, state.layout, state.session, hybridLayoutSteps(), Index);
    }));
    mnuVisibleLines.click = [this] {
        m_lineVisible.show(forms::ShowMode::Modeless, *this);
    };
    mnuFlipLineControls.click = [this] {
        mnuFlipLineControls_Click();
    };
    mnuResetSize.click = [this] {
        mnuResetSize_Click(*this, state.layout, state.session);
    };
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
    mnuLogin.click = [this] {
        m_sessionDialogs.loginForm.show(forms::ShowMode::Modal);
    };
    WaitForShowTimer.timer = [this] {
        WaitForShowTimer_Timer(state.session);
    };
    RingTimer.timer = [this] {
        RingTimer_Timer(*this, state);
    };
    HoldTimer.timer = [this] {
        HoldTimer_Timer(*this, state);
    };
    NextTimer.timer = [this] {
        NextTimer_Timer(*this, state);
    };
    RecBlinkTimer.timer = [this] {
        RecBlinkTimer_Timer(*this, state.lineBoard);
    };
    LineStateTimer.timer = [this] {
        LineStateTimer_Timer(*this, state);
    };
    ClockTimer.timer = [this] {
        ClockTimer_Timer(*this, state.layout);
    };
    EventTimer.timer = [this] {
        EventTimer_Timer(*this, state.schedule, state.layout);
    };
    mnuSchedulerEnable.click = [this] {
        mnuSchedulerEnable_Click();
    };
    mnuVShowScheduler.click = [this] {
        m_showScheduler.show(forms::ShowMode::Modeless);
    };
    mnuConnection.click = [this] {
        // Session commands are handed over as function pointers, not called here, so
        // RunSessionCommand is what runs them. Commands from a menu list, further down, are passed
        // together with the index of the chosen item.
        RunSessionCommand(m_desk, &mnuConnection_Click);
    };
    mnuLogEnable.click = [this] {
        mnuLogEnable_Click(state.callerData, mnuLogEnable);
    };
    mnuVCallerLog.click = [this] {
        mnuVCallerLog_Click(m_callerDataViewer);
    };
    mnuLineColors.click = [this] {
        mnuLineColors_Click(state.layout, mnuLineColors);
    };
    mnuChangeShow.click = [this] {
        RunSessionCommand(m_desk, &mnuChangeShow_Click);
    };
    // The lists' items made at run time copy these handlers from item 0.
    mnuShowNames.setHandler(&forms::Menu::click, forms::Event<>::IndexedHandler([this](int Index) {
        RunSessionCommand(m_desk, {&mnuShowNames_Click, Index});
    }));
    mnuDirectorNames.setHandler(&forms::Menu::click,
                                forms::Event<>::IndexedHandler([this](int Index) {
                                    RunSessionCommand(m_desk, {&mnuDirectorNames_Click, Index});
                                }));
    mnuNoDirector.setHandler(&forms::Menu::click, forms::Event<>::IndexedHandler([this](int Index) {
        RunSessionCommand(m_desk, {&mnuNoDirector_Click, Index});
    }));
    HeartBeatTimer.timer = [this] {
        HeartBeatTimer_Timer(m_desk);
    };
    HB_Disconnect_Timer.timer = [this] {
        HB_Disconnect_Timer_Timer(m_desk);
    };
    mnuHeartbeat.click = [this] {
        m_sessionDialogs.heartBeat.show(forms::ShowMode::Modeless, *this);
    };
    mnuUserRights.click = [this] {
        m_sessionDialogs.rightsLogin.show(forms::ShowMode::Modeless, *this);
    };
    mnuLangTypes.setHandler(&forms::Menu::click, forms::Event<>::IndexedHandler([this](int Index) {
        // Takes endProgram along, the same callback that closing the window uses, so choosing a
        // language can end the program.
        mnuLangTypes_Click(m_desk, m_applicationLog, Index, endProgram);
    }));
    wireCallerData();
}

// Put together anew for each command, from the window, the line styles, the layout and the session
// that the font and colour functions work on.
FontColorTarget frmScora::fontColorTarget() {
    return FontColorTarget{*this, m_lineStyles, state.layout, state.session};
}

void frmScora::wireAppearanceCommands() {
    mnuFont.click = [this] {
        mnuFont_Click(fontColorTarget());
        // A new font changes the room a phone number needs, so the column is fitted again after
        // both font commands. The colour commands do not need this.
        FitPhoneColumn(*this);
    };
    mnuFontLines.click = [this] {
        mnuFontLines_Click(fontColorTarget());
        FitPhoneColumn(*this);
    };
    mnuBgrndColor.click = [this] {
        mnuBgrndColor_Click(fontColorTarget());
    };
    mnuBGRColor.click = [this] {
        // ContextLine is read at the moment of the click, so the command applies to the line noted
        // there by then, not to the one noted when the handler was set.
        mnuBGRColor_Click(fontColorTarget(), state.callerData.ContextLine);
    };
    mnuFontColor.click = [this] {
        mnuFontColor_Click(fontColorTarget(), state.callerData.ContextLine);
    };
    mnuShowClock.click = [this] {
        // Goes through the member, which adds the callback for stopping the schedule's countdown.
        // The same holds for the logo below.
        mnuShowClock_Click();
    };
    mnuShowLogo.click = [this] {
        mnuShowLogo_Click();
    };
    mnuSetUserLogo.click = [this] {
        mnuSetUserLogo_Click(*this, state.layout);
    };
    mnuLineNames.click = [this] {
        mnuLineNames_Click(*this, state.layout, state.session);
    };
    mnuLineNumbers.click = [this] {
        mnuLineNumbers_Click(*this, state.layout, state.session);
    };
    mnuEditLineNames.click = [this] {
        m_lineNames.show(forms::ShowMode::Modeless, *this);
    };
    mnuConfigFieldLabels.click = [this] {
        m_fieldLabel.show(forms::ShowMode::Modeless, *this);
    };
    mnuAbout.click = [this] {
        m_about.show(forms::ShowMode::Modal);
    };
}

// Connects the grid, the chat boxes, the user text and the comment popup to the caller-data
// functions. The handlers capture c by reference; it names the member m_callerData, so they stay
// valid after this method returns, for as long as the window lives.
void frmScora::wireCallerData() {
    CallerDataDesk& c = m_callerData;
    DataGrid.afterEdit = [&c](int Row, int Col) {
        DataGrid_AfterEdit(c, Row, Col);
    };
    DataGrid.cellChanged = [&c](int Row, int Col) {
        DataGrid_CellChanged(c, Row, Col);
    };
    DataGrid.dblClick = [&c] {
        DataGrid_DblClick(c);
    };
    // The key code comes by reference, as KeyAscii does in the keyPress handlers below, so that a
    // handler can change the key for the control.
    DataGrid.keyDown = [&c](int& KeyCode, int Shift) {
        DataGrid_KeyDown(c, KeyCode, Shift);
    };
    DataGrid.mouseDown = [&c](int Button, int Shift, double X, double Y) {
        DataGrid_MouseDown(c, Button, Shift, X, Y);
    };
    DataGrid.mouseUp = [&c](int Button, int Shift, double X, double Y) {
        DataGrid_MouseUp(c, Button, Shift, X, Y);
    };
    DataGrid.mouseMove = [&c](int Button, int Shift, double X, double Y) {
        DataGrid_MouseMove(c, Button, Shift, X, Y);
    };
    txtChatSend.keyPress = [&c](int& KeyAscii) {
        txtChatSend_KeyPress(c, KeyAscii);
    };
    MessageWindow.keyPress = [&c](int& KeyAscii) {
        MessageWindow_KeyPress(c, KeyAscii);
    };
    UserText.change = [&c] {
        UserText_Change(c);
    };
    UserText.keyPress = [&c](int& KeyAscii) {
        UserText_KeyPress(c, KeyAscii);
    };
    MouseTimer.timer = [&c] {
        MouseTimer_Timer(c);
    };
    PopUpText.lostFocus = [&c] {
        PopUpText_LostFocus(c);
    };
    // Lets the caller-data code start a watch that belongs to the session: m_callerData gets only
    // this callback, while the desk object stays here.
    m_callerData.ArmStationLossWatch = [this] {
        ArmStationLossWatch(m_desk);
    };
}

// Picks the function by the event's id and unpacks the arguments by position, counted from 0. Each
// position must be read as its own kind: SendShowChange has a number at 0 and texts at 1 and 2. A
// new event needs a case here, as the default branch drops ids it does not know without a message.
void frmScora::onScoraEvent(const ScoraEvent& e) {
    switch (e.id()) {
    case EventEnumerateShowsCallback:
        EnumerateShowsCallback(m_desk, e.text(0), e.number(1), e.number(2), e.text(3), e.number(4));
        break;
    case EventEnumerateHostsCallback:
        EnumerateHostsCallback(m_desk, e.text(0), e.number(1));
        break;
    case EventEnumerateDirectorsCallback:
        EnumerateDirectorsCallback(m_desk, e.number(0), e.text(1), e.number(2), e.number(3),
                                   e.number(4));
        break;
    case EventEnumerateShowsForHostCallback:
        EnumerateShowsForHostCallback(m_desk, e.text(0), e.number(1));
        break;
    case EventSendError:
        SendError(m_desk, e.number(0), e.number(1), e.text(2));
        break;
    case EventSendMode:
        SendMode(m_desk, e.number(0), e.number(1));
        break;
    case EventSendShowChange:
        SendShowChange(m_desk, e.number(0), e.text(1), e.text(2));
        break;
    case EventSendShowInfo:
        SendShowInfo(m_desk, e.number(0), e.number(1), e.number(2));
        break;
    case EventSendLineState:
        // Line state and ringing go to the line board object, while the busy, record, delay dump
        // and dial key events below work on the window and its state directly.
        SendLineState(m_lineBoard, e.number(0), e.number(1), e.number(2), e.number(3), e.number(4));
        break;
    case EventSendRingLine:
        SendRingLine(m_lineBoard, e.number(0), e.text(1), e.number(2));
        break;
    case EventSendDropLine:
        // The plain name finds the member SendDropLine, which adds the line board and the
        // caller-data viewer that the free function needs.
        SendDropLine(e.number(0), e.text(1), e.number(2));
        break;
    case EventSendBusyAll:
        SendBusyAll(*this, state, e.number(0), e.number(1));
        break;
    case EventSendRecord:
        SendRecord(*this, state, e.number(0), e.number(1));
        break;
    case EventSendDelayDump:
        SendDelayDump(*this, state, e.number(0), e.number(1));
        break;
    case EventSendDialKey:
        SendDialKey(*this, state, e.number(0), e.number(1));
        break;
    case EventSendAnswerLine:
        SendAnswerLine(e.number(0), e.text(1), e.number(2), e.number(3));
        break;
    case EventSendSelectLine:
        SendSelectLine(e.number(0), e.text(1), e.number(2), e.number(3));
        break;
    case EventSendSeizeLine:
        SendSeizeLine(e.number(0), e.number(1), e.number(2));
        break;
    case EventSendHandset:
        SendHandset(e.number(0), e.number(1));
        break;
    case EventSendMute:
        SendMute(e.number(0), e.number(1));
        break;
    case EventSendRingMute:
        SendRingMute(e.number(0), e.number(1));
        break;
    case EventSendSpeaker:
        SendSpeaker(e.number(0), e.number(1));
        break;
    case EventSendTransfer:
        SendTransfer(e.number(0), e.number(1));
        break;
    case EventSendText:
        // Incoming text belongs to the caller data, so it goes to the same object that the grid
        // and chat handlers use.
        Scora_SendText(m_callerData, e.number(0), e.number(1), e.text(2), e.number(3));
        break;
    default:
        // The caller data's events have handlers of their own.
        break;
    }
}

// --- what later parts of the desk provide; until then the desk stays as it is ---

void frmScora::InitPermissionNames() {
    ::InitPermissionNames(state.session);
}
void frmScora::LoadPermissions() {
    ::LoadPermissions(state.session);
}
void frmScora::LoadLanguageMenu() {
    ::LoadLanguageMenu(*this, state.session);
}
void frmScora::ShowHybridColumns() {
    ShowFourHybridControls(*this, state.layout);
    // The columns just shown have to be sized and placed; ResizeScora() does both, as it applies
    // the profile and ends in PositionControls().
    ResizeScora();
}
void frmScora::SetTwoHybridLayout() {
    ::SetTwoHybridLayout(*this, state.layout);
}
// Changes from 12 to 24 lines in a fixed order: leave() runs while the window still has the old
// layout, then the new one is built, and enter() runs once its controls are there. The building
// calls back into LoadDisplayStyles() and ResizeScora(), and the latter picks its profile by
// session.TwentyFourLineMode.
void frmScora::BuildTwentyFourLineLayout() {
    m_lineLayoutGeometry.leave(LineLayout::TwelveLines, *this);
    ::BuildTwentyFourLineLayout(*this, state.layout, forms::App::path(),
                                TwentyFourLineSteps{
                                    .loadDisplayStyles = [this] { LoadDisplayStyles(); },
                                    .resizeScora = [this] { ResizeScora(); },
                                });
    m_lineLayoutGeometry.enter(LineLayout::TwentyFourLines, *this, state.layout,
                               state.session.LineCount);
    // The new lines' labels come with their numbers; under Line Names they
    // show the show's names as the first twelve do.
    if (mnuLineNames.isChecked())
        LoadLineNames();
}
// The way back from BuildTwentyFourLineLayout(), with the same order of leave, rebuild and enter.
// The calls of the removed lines are forgotten last, when the twelve-line layout is in place.
void frmScora::RestoreTwelveLineLayout() {
    m_lineLayoutGeometry.leave(LineLayout::TwentyFourLines, *this);
    ::RestoreTwelveLineLayout(*this, state.session);
    m_lineLayoutGeometry.enter(LineLayout::TwelveLines, *this, state.layout,
                               state.session.LineCount);
    // Lines 13 to 24 are gone with their layout; a four-hybrid show would
    // otherwise find their calls in its second pair's slots.
    ForgetCallsFromSlot(state, 12);
}
void frmScora::LoadDisplayStyles() {
    ::LoadDisplayStyles(*this, m_lineStyles, state.layout, state.session);
    // The styles just loaded can bring another font, so the phone column is fitted afterwards, as
    // it is after the font commands.
    FitPhoneColumn(*this);
}
void frmScora::LoadFieldNames() {
    ::LoadFieldNames(*this, m_fields, state.session.SettingsRoot);
}
// Writes what the user can change about the window's shape to the settings under the session's
// root. The texts saved here have the form that SetVisibleLinesFromString(),
// SetPositionFromString() and SetColumnWidthsFromString() take, so a change to one side must be
// made on the other too.
void frmScora::SaveVisibleLinesAndGeometry() {
    const HKEY root = state.session.SettingsRoot;
    RegSaveString(root, SettingsStore, QStringLiteral("Visible Lines"),
                  GetVisibleLinesString(state.layout));
    // The stored position is read before it is overwritten, because GetPositionString takes it
    // into account. It is empty when nothing has been saved yet.
    const QString storedPosition =
        RegGetString(root, SettingsStore, QStringLiteral("Position"), {});
    RegSaveString(root, SettingsStore, QStringLiteral("Position"),
                  GetPositionString(*this, storedPosition));
    RegSaveDword(root, SettingsStore, QStringLiteral("Grid Height"), GridHeightToStore(*this));
    RegSaveString(root, SettingsStore, QStringLiteral("Column Widths"),
                  GetColumnWidthsString(DataGrid));
}
void frmScora::SaveDisplayStyles() {
    ::SaveDisplayStyles(*this, m_lineStyles, state.layout, state.session);
}
void frmScora::SetVisibleLinesFromString(const QString& text) {
    // The text only changes state.layout; SetVisibleLines() then puts it on the window and makes
    // sure that some line remains visible.
    ReadVisibleLinesString(state.layout, text);
    SetVisibleLines();
}
void frmScora::SetGridHeight(std::int32_t height) {
    ::SetGridHeight(*this, state.layout, state.session.LineCount, height);
}
void frmScora::SetPositionFromString(const QString& text) {
    // Until a place is stored (at the first exit) the first attach gives the
    // window the height its layout needs; later attaches keep what the user made.
    if (text.isEmpty() && !m_placedOnce)
        GiveDefaultSize(*this, state.layout);
    // Set on the first call whatever the text holds. With no stored place, the first attach gives
    // the default size and the second leaves the size alone. mnuHybrid_Click() reads the flag as
    // well, to tell a first connect from a later one.
    m_placedOnce = true;
    ::SetPositionFromString(*this, text);
}
void frmScora::SetColumnWidthsFromString(const QString& text) {
    ::SetColumnWidthsFromString(DataGrid, text);
}
// The popup must follow last: it is placed by its grid cell, and the cell may have moved when the
// controls were laid out again.
void frmScora::mnuFlipLineControls_Click() {
    ToggleFlipControls(*this, state.layout);
    PositionControls();
    FollowCommentCell(m_callerData);
}
void frmScora::mnuHybrid_Click(std::int32_t index) {
    // Every connect re-applies the mode. Once the window has its place, the
    // mode already in force keeps the width the screener gave the window: a
    // reconnect does not resize it.
    const bool four = index == static_cast<std::int32_t>(HybridModeIndex::FourHybrids);
    // Compared before the call below, which can change the mode. An index other than FourHybrids
    // counts as two hybrids. If four hybrids are in force and asked for again, the width is kept
    // once the window has been placed; the first connect or a change of mode applies the floor.
    const bool sameMode = four == state.layout.FourHybridMode;
    ::mnuHybrid_Click(*this, state.layout, state.session, hybridLayoutSteps(), index,
                      m_placedOnce && sameMode ? HybridWidthFloor::KeepWidth
                                               : HybridWidthFloor::Apply);
}
void frmScora::LoadLineNames() {
    ::LoadLineNames(*this, state.layout, state.session);
}
void frmScora::NumberLineLabels() {
    ::NumberLineLabels(*this, state.layout, state.session);
}
void frmScora::DrawClockFace() {
    ::DrawClockFace(*this, state.layout);
}
// StopScheduleCountdown() is passed as a callback, so the free function decides whether and when
// the countdown stops. mnuShowLogo_Click() works the same way.
void frmScora::mnuShowClock_Click() {
    ::mnuShowClock_Click(*this, state.layout, [this] { StopScheduleCountdown(); });
}
void frmScora::mnuShowLogo_Click() {
    ::mnuShowLogo_Click(*this, state.layout, [this] { StopScheduleCountdown(); });
}
void frmScora::StopScheduleCountdown() {
    ::StopScheduleCountdown(*this);
}
void frmScora::ApplyPermissions() {
    ::ApplyPermissions(*this, state.session);
}
void frmScora::mnuSchedulerEnable_Click() {
    ::mnuSchedulerEnable_Click(*this, state.schedule, state.layout);
}
void frmScora::LoadActiveSchedule() {
    // Uses the same scheduler form that the mnuVShowScheduler menu shows, so what is loaded here
    // is what that window has when it is opened.
    m_showScheduler.LoadUnseen();
}
// Needs the line board and the caller-data viewer together, the same pair that SendDropLine()
// passes on for a single dropped line.
void frmScora::LogCallsCutOffByLinkLoss() {
    ::LogCallsCutOffByLinkLoss(m_lineBoard, m_callerDataViewer);
}
// Called from onScoraEvent() with only the event's own values; the objects that the free function
// works on are added here.
void frmScora::SendDropLine(std::int32_t nSession, const QString& strCallerId, std::int32_t nLine) {
    ::SendDropLine(m_lineBoard, m_callerDataViewer, nSession, strCallerId, nLine);
}
void frmScora::CloseCommentPopup() {
    ::CloseCommentPopup(m_callerData);
}
void frmScora::HideCommentPopupOnHover() {
    ::HideCommentPopupOnHover(m_callerData);
}
