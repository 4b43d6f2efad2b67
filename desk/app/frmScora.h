#pragma once

// The desk's main window: the designed window (ScoraWindow) with the desk's
// state, the link control, the caller grid's fields and rows, and the wiring
// of every event to the procedure of the subsystem that owns it. A
// composition root: it decides nothing itself.
//
// Lifetime: one per program run, made by main(); the state outlives the
// window's loading as module-level values do. Thread: the GUI thread, which
// must be a COM apartment before the window loads.

#include "desk/appearance/FontColorCommands.h"
#include "desk/appearance/HybridColumns.h"
#include "desk/appearance/LineLayoutGeometry.h"
#include "desk/appearance/LineStyleProperties.h"
#include "desk/appearance/frmAbout.h"
#include "desk/appearance/frmFieldLabel.h"
#include "desk/appearance/frmLineNames.h"
#include "desk/appearance/frmLineVisible.h"
#include "desk/callerdata/CallerDataDesk.h"
#include "desk/callerdata/CallerDataViewer.h"
#include "desk/callerdata/CallerGridFields.h"
#include "desk/lineboard/DialForm.h"
#include "desk/lineboard/KeyboardShortcuts.h"
#include "desk/lineboard/LineBoardContext.h"
#include "desk/logging/ApplicationLogSettings.h"
#include "desk/scheduler/ShowScheduler.h"
#include "desk/session/ConfigLocationMenu.h"
#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/session/ScoraLink.h"
#include "desk/session/SessionDialogs.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

#include <QObject>

#include <functional>

class frmScora final : public ScoraWindow, private DeskServices, private CallerDataHooks {
public:
    frmScora();
    ~frmScora() override;

    DeskState state;

    // The link control instance.
    ScoraLink& Scora() { return m_scora; }
    // The caller fields of each line (fldName, fldLocation, fldComments, fldPhoneNo).
    CallerGridFields& fields() { return m_fields; }
    // The look of each line's row (LineBackColor ... LineFontUnderline).
    LineStyleProperties& lineStyles() { return m_lineStyles; }
    DeskContext& desk() { return m_desk; }
    // What the line board's handlers work on.
    LineBoardContext& lineBoard() { return m_lineBoard; }
    // What the caller data's handlers work on.
    CallerDataDesk& callerData() { return m_callerData; }
    ApplicationLogSettings& applicationLog() { return m_applicationLog; }
    // Choose Server, the connecting and waiting notices and the show-password prompt.
    SessionDialogs& sessionDialogs() { return m_sessionDialogs; }
    // Options > "Visible Lines".
    frmLineVisible& lineVisibleDialog() { return m_lineVisible; }
    // Options > "Line Labeling" > "Edit Line Names".
    frmLineNames& lineNamesDialog() { return m_lineNames; }
    // Options > "Configure Field Labels".
    frmFieldLabel& fieldLabelDialog() { return m_fieldLabel; }
    // Help > "About".
    frmAbout& aboutBox() { return m_about; }
    // The dial pad (the Dial button, Ctrl+L).
    DialForm& dialForm() { return m_dialForm; }
    // The caller-log viewer, whose data control the call close writes through.
    CallerDataViewer& callerDataViewer() { return m_callerDataViewer; }
    // The schedule editor, which also hands the schedule to the countdown.
    ShowScheduler& showScheduler() { return m_showScheduler; }

    // What ends the program once the unload step is through: ExitProcess with
    // its code. A test records the code instead.
    std::function<void(int)> endProgram;

    // The screen profile, then the placement of every control: what the
    // window's Resize runs, for callers that change what the layout depends on.
    void ResizeScora();
    // The show's visible lines (12 before a show is joined).
    std::int32_t GetVisibleLineCount() const;
    // LineVisible applied to the window: the rows, the line board, the grid's height.
    void SetVisibleLines();
    // Every control placed for the window's present size and layout flags.
    void PositionControls();
    // "Toggle Screen Size": never shown, and it does nothing.
    void mnuFullscreen_Click();

protected:
    void design() override;
    void onLoad() override;
    void onUnload(int& cancel) override;
    void onResize() override;
    void onKeyDown(int& KeyCode, int Shift) override;
    void onKeyUp(int& KeyCode, int Shift) override;
    void onDeactivate() override;
    // The pointer on the window's own surface, outside its controls.
    void onMouseMove(int button, int shift, double x, double y) override;

private:
    void wireEvents();
    // The font, colour, clock, logo, line-label, field-label and About commands.
    void wireAppearanceCommands();
    // What the font and colour commands work on.
    FontColorTarget fontColorTarget();
    // Stops a running schedule countdown and takes the check mark off
    // "Enable Scheduler".
    void StopScheduleCountdown();
    // The line, hold, drop and studio buttons and the labels over the line buttons.
    void wireCallControls();
    // The pointer over Record or Dial: the comment pop-up's hover ends and the
    // pop-up hides.
    void HideCommentPopupOnHover();
    void onScoraEvent(const ScoraEvent& event);
    HybridLayoutSteps hybridLayoutSteps();
    // The caller grid, the chat boxes and the comment pop-up.
    void wireCallerData();

    // DeskServices: each hands the call to the subsystem that owns it; those
    // that are not built yet leave the desk as it is.
    void InitPermissionNames() override;
    void LoadPermissions() override;
    void LoadLanguageMenu() override;
    void ShowHybridColumns() override;
    void SetTwoHybridLayout() override;
    void BuildTwentyFourLineLayout() override;
    void RestoreTwelveLineLayout() override;
    void LoadDisplayStyles() override;
    void LoadFieldNames() override;
    void SaveVisibleLinesAndGeometry() override;
    void SaveDisplayStyles() override;
    void SetVisibleLinesFromString(const QString& text) override;
    void SetGridHeight(std::int32_t height) override;
    void SetPositionFromString(const QString& text) override;
    void SetColumnWidthsFromString(const QString& text) override;
    void mnuFlipLineControls_Click() override;
    void mnuHybrid_Click(std::int32_t index) override;
    void LoadLineNames() override;
    void NumberLineLabels() override;
    void DrawClockFace() override;
    void mnuShowClock_Click() override;
    void mnuShowLogo_Click() override;
    void ApplyPermissions() override;
    void mnuSchedulerEnable_Click() override;
    void LoadActiveSchedule() override;
    void LogCallsCutOffByLinkLoss() override;

    // CallerDataHooks: the call close and the comment pop-up, for the line board.
    void SendDropLine(std::int32_t nSession, const QString& strCallerId,
                      std::int32_t nLine) override;
    void CloseCommentPopup() override;

    ScoraLink m_scora;
    CallerGridFields m_fields{DataGrid, state.session};
    LineStyleProperties m_lineStyles{DataGrid};
    // Its station-loss watch is wired with the events.
    CallerDataDesk m_callerData{*this, state, m_scora, m_fields, m_lineStyles, {}};
    DeskContext m_desk{*this, state, m_scora, m_fields, m_lineStyles, *this, m_sessionDialogs};
    ConfigLocationMenu m_configLocation{state.session.SettingsRoot, mnuPerMachine,
                                        mnuPerWindowsUser};
    ApplicationLogSettings m_applicationLog{state.session, mnuLogToFile, mnuLogToPort,
                                            mnuLogToUDPSysLog};
    SessionDialogs m_sessionDialogs{m_desk};
    LineBoardContext m_lineBoard{*this, state, m_fields, m_lineStyles, *this};
    bool m_keepingOnScreen = false;
    // The window has had its first place this run (stored or laid out).
    bool m_placedOnce = false;
    LineLayoutGeometry m_lineLayoutGeometry;
    frmLineVisible m_lineVisible{state.layout, state.session, [this] {
                                     SetVisibleLines();
                                 }};
    frmLineNames m_lineNames{*this, state.layout, state.session};
    frmFieldLabel m_fieldLabel{*this, m_fields, state.session};
    frmAbout m_about;
    DialForm m_dialForm{m_desk};
    KeyboardShortcuts m_shortcuts{m_desk, m_dialForm};
    CallerDataViewer m_callerDataViewer{state.callerData};
    ShowScheduler m_showScheduler{state.schedule, state.session, mnuSchedulerEnable, [this] {
                                      mnuSchedulerEnable_Click();
                                  }};
};
