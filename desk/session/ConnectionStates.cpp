/*
 * Switches the main window's controls between being disconnected, between shows, attached and
 * passive. The operator's role is not stored: it is worked out from SelectedDirector, the
 * station's IsTalent and NoDirectorChoice, so these must be set before OnAttached or
 * UpdateRoleDisplay runs. OnAttached records the choice, repaints the rows and calls
 * UpdateRoleDisplay, which opens the call controls for each role but passive; EnterPassiveMode
 * sets the passive locks. ResetToDisconnected and ClearShowState undo this at two depths. Enabling
 * and locking both go through setLineControlsEnabled, and CallControlsAllowed in the session
 * changes together with the buttons.
 */
#include "desk/session/ConnectionStates.h"

#include "desk/appearance/LineStyleProperties.h"
#include "desk/callerdata/CallerDataSync.h"
#include "desk/callerdata/CallerGridFields.h"
#include "desk/lineboard/LineModel.h"
#include "desk/lineboard/LinkStatus.h"
#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/session/MenuList.h"
#include "desk/session/ScoraLink.h"
#include "desk/state/DeskState.h"
#include "desk/window/DesignPicture.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/Screen.h"

#include <algorithm>
#include <array>

namespace {

enum class Role { Producer, Talent, NoDirectorAsTalent, Passive };

// An index inside DirectorList means a station, and its IsTalent picks talent or producer; an
// index outside it, such as -1, means no station, and NoDirectorChoice then picks passive (not 0)
// or talent (0).
Role currentRole(const SessionState& session) {
    const int selected = session.SelectedDirector;
    if (selected >= 0 && selected < DirectorListSize)
        return session.DirectorList[static_cast<std::size_t>(selected)].IsTalent.toInt() != 0
                   ? Role::Talent
                   : Role::Producer;
    return session.NoDirectorChoice != 0 ? Role::Passive : Role::NoDirectorAsTalent;
}

QString stationName(const SessionState& session) {
    const int selected = session.SelectedDirector;
    // The same range test as in currentRole, so the producer and talent captions, which are the
    // ones that ask for this name, have a valid index.
    if (selected < 0 || selected >= DirectorListSize)
        return {};
    return session.DirectorList[static_cast<std::size_t>(selected)].DirectorName;
}

// The lines that the layout in force has controls for: 24 with the 24-line
// layout built, else 12.
int layoutLines(const DeskContext& desk) {
    const int lines = desk.state.session.TwentyFourLineMode ? 24 : 12;
    // The mode flag alone is not enough to index by: with the flag set but LEDIcon ending at 11,
    // min(24, 12) gives 12 and the loops stay inside the control arrays.
    return std::min(lines, desk.window.LEDIcon.uBound() + 1);
}

// The rows of the layout's lines in each line's own back colour.
void paintRowsInOwnColours(DeskContext& desk) {
    const int lines = layoutLines(desk);
    // Line n needs grid row n + 1 to exist: with 13 rows the last line painted is 11.
    for (int line = 0; line < lines && line + 1 < desk.window.DataGrid.rows(); ++line)
        desk.lineStyles.setLineBackColor(
            line, desk.state.layout.LineStyles[static_cast<std::size_t>(line)].BackColor);
}

void setLampOff(DeskContext& desk, forms::Image& lamp) {
    showPictureFile(lamp, LampPicturePath(desk.state.layout, QStringLiteral("off.bmp")));
}

void clearLineFields(DeskContext& desk, int line) {
    desk.fields.setFldName(line, {});
    desk.fields.setFldComments(line, {});
    desk.fields.setFldLocation(line, {});
    desk.fields.setFldPhoneNo(line, {});
}

// Columns 1 and 2 always follow `enabled`. Columns 3 and 4 follow it only with `outerColumns`;
// without it they keep the state they had and are not locked.
void setLineControlsEnabled(DeskContext& desk, int line, bool enabled, bool outerColumns) {
    ScoraWindow& w = desk.window;
    w.LineButtonCol1[line].setEnabled(enabled);
    w.LineButtonCol2[line].setEnabled(enabled);
    w.LineNum_1[line].setEnabled(enabled);
    w.LineNum_2[line].setEnabled(enabled);
    if (!outerColumns || line >= 12)
        return;
    w.LineButtonCol3[line].setEnabled(enabled);
    w.LineButtonCol4[line].setEnabled(enabled);
    w.LineNum_3[line].setEnabled(enabled);
    w.LineNum_4[line].setEnabled(enabled);
}

std::array<forms::Image*, 8> holdAndDropButtons(ScoraWindow& w) {
    return {&w.HoldButtCol1, &w.HoldButtCol2, &w.HoldButtCol3, &w.HoldButtCol4,
            &w.DropButtCol1, &w.DropButtCol2, &w.DropButtCol3, &w.DropButtCol4};
}

// EnableCallControls is the counterpart and sets CallControlsAllowed again, but it does not turn
// DialButton back on.
void disableStudioHoldAndDrop(DeskContext& desk) {
    desk.state.session.CallControlsAllowed = false;
    ScoraWindow& w = desk.window;
    for (forms::Image* button :
         {&w.RecordButton, &w.BusyAllButton, &w.ProfaneButton, &w.DialButton, &w.NextButton})
        button->setEnabled(false);
    for (forms::Image* button : holdAndDropButtons(w))
        button->setEnabled(false);
}

// OnAttached starts LineStateTimer again, but not ClockTimer.
void stopClockPanel(ScoraWindow& w) {
    w.LineStateTimer.setEnabled(false);
    w.ClockTimer.setEnabled(false);
    w.TimeLabel.setCaption(QString());
    w.CountDownLabel.setCaption(QString());
    w.pbxClock.cls();
}

// The menu and DirectorCount are reset together. The entries of DirectorList stay, so currentRole
// can still find a station at an index in range.
void emptyDirectorMenu(DeskContext& desk) {
    emptyMenuList(desk.window.mnuDirectorNames);
    desk.state.session.DirectorCount = 0;
}

// For a producer the hold buttons of columns 2 and 4 become screened hold and their drop buttons
// disappear. The other roles must undo that explicitly, because the same controls are reused when
// the role changes.
void setHoldDropLook(DeskContext& desk, Role role) {
    ScoraWindow& w = desk.window;
    const QString onHold = ScoraWindow::tr("Click to Put Caller On Hold");
    const QString drop = ScoraWindow::tr("Click to Drop Caller");
    if (role == Role::Producer) {
        showDesignPicture(w.HoldButtCol2, QStringLiteral("scrhold_1.bmp"));
        showDesignPicture(w.HoldButtCol4, QStringLiteral("scrhold_1.bmp"));
        w.DropButtCol2.setVisible(false);
        w.DropButtCol4.setVisible(false);
        const QString screened = ScoraWindow::tr("Click to Put Caller On Screened Hold");
        w.HoldButtCol1.setToolTipText(onHold);
        w.HoldButtCol3.setToolTipText(onHold);
        w.HoldButtCol2.setToolTipText(screened);
        w.HoldButtCol4.setToolTipText(screened);
        w.DropButtCol1.setToolTipText(drop);
        w.DropButtCol3.setToolTipText(drop);
        return;
    }
    // Talent restores column 4 in any layout. The two roles without a station restore it only with
    // four hybrids; otherwise its picture and the visibility of its drop button stay as they were.
    const bool everyColumn = role == Role::Talent || desk.state.layout.FourHybridMode;
    showDesignPicture(w.HoldButtCol2, QStringLiteral("holdbut_1.bmp"));
    w.DropButtCol2.setVisible(true);
    if (everyColumn) {
        showDesignPicture(w.HoldButtCol4, QStringLiteral("holdbut_1.bmp"));
        w.DropButtCol4.setVisible(true);
    }
    for (forms::Image* hold : {&w.HoldButtCol1, &w.HoldButtCol2, &w.HoldButtCol3, &w.HoldButtCol4})
        hold->setToolTipText(onHold);
    for (forms::Image* button :
         {&w.DropButtCol1, &w.DropButtCol2, &w.DropButtCol3, &w.DropButtCol4})
        button->setToolTipText(drop);
}

} // namespace

QString MainCaptionPrefix() {
    return QStringLiteral("Callwright 3.5  -  ");
}

void ShowNotConnectedCaption(ScoraWindow& window) {
    window.setCaption(MainCaptionPrefix() + ScoraWindow::tr("Not Connected To A Server"));
}

QString AttachChoiceName(const SessionState& session, std::int32_t director) {
    if (director >= 0 && director < DirectorListSize)
        return session.DirectorList[static_cast<std::size_t>(director)].DirectorName;
    // These two names do not go through tr, unlike the role texts in the captions: they are kept
    // in the store and have to read the same in every language.
    return session.NoDirectorChoice == NoDirectorTalent ? QStringLiteral("No Director")
                                                        : QStringLiteral("Passive Mode");
}

void UpdateRoleDisplay(DeskContext& desk) {
    SessionState& session = desk.state.session;
    ScoraWindow& w = desk.window;
    const Role role = currentRole(session);
    // The joined show by its names: the Connect Show menu's items are renumbered
    // by every listing and a change of show, so an item index may name another.
    const QString& host = session.CurrentHostName;
    // For show "Morning" on host "srv", a producer at station "A" gets the prefix and "Morning :
    // srv : A as Producer"; in passive mode it is the prefix and "Morning -> srv : Passive Mode".
    QString caption = MainCaptionPrefix() + session.CurrentShowName;
    switch (role) {
    case Role::Producer:
        caption += QStringLiteral(" : ") + host + QStringLiteral(" : ") + stationName(session) +
                   ScoraWindow::tr(" as Producer");
        break;
    case Role::Talent:
        caption += QStringLiteral(" : ") + host + QStringLiteral(" : ") + stationName(session) +
                   ScoraWindow::tr(" as Talent");
        break;
    case Role::NoDirectorAsTalent:
        caption += QStringLiteral(" -> ") + host + ScoraWindow::tr(" : No Director as Talent");
        break;
    case Role::Passive:
        caption += QStringLiteral(" -> ") + host + ScoraWindow::tr(" : Passive Mode");
        break;
    }
    w.setCaption(caption);
    setHoldDropLook(desk, role);
    // No branch below turns this button on again, so it is off in every role.
    w.DialButton.setEnabled(false);
    switch (role) {
    case Role::Producer:
        session.TalentMode = false;
        EnableCallControls(desk);
        break;
    case Role::Talent:
        session.TalentMode = true;
        EnableCallControls(desk);
        break;
    case Role::NoDirectorAsTalent:
        EnableCallControls(desk);
        session.TalentMode = true;
        break;
    case Role::Passive:
        // Passive leaves the line and call buttons as they are; locking them is the work of
        // EnterPassiveMode. That function also sets TalentMode to true, so the later of the two
        // calls decides its value.
        w.mnuMode.setEnabled(!session.TwentyFourLineMode);
        session.TalentMode = false;
        break;
    }
}

void OnAttached(DeskContext& desk) {
    SessionState& session = desk.state.session;
    ScoraWindow& w = desk.window;
    w.LineStateTimer.setEnabled(true);
    w.mnuLanguage.setEnabled(true);
    ShowLinkUp(w, session.ServerAddress);
    // Names, not the index: ResetToDisconnected sets SelectedDirector to 0 but leaves these three
    // alone, so the last acknowledged choice and its show outlive a lost link.
    session.AttachedChoice = AttachChoiceName(session, session.SelectedDirector);
    session.AttachedChoiceShow = session.CurrentShowName;
    session.AttachedChoiceHost = session.CurrentHostName;
    // A lost link left the rows in the menu colour; the attach after it is
    // the screener's show again, as at the first.
    paintRowsInOwnColours(desk);
    UpdateRoleDisplay(desk);
    session.ServerSessionUp = true;
    // This call can raise when the link refuses the text. The display and ServerSessionUp are set
    // by then, so an error skips only the full-screen step below.
    PostJoinLine(desk.link, desk.state.callerData, session.UserName);
    // Twips divided by twips per pixel gives pixels: 15360 / 15 is 1024, which passes, while 9600
    // / 15 is 640 and leaves the menu item as it was.
    if (forms::Screen::width() / forms::Screen::twipsPerPixelX() >= 800 &&
        !session.TwentyFourLineMode)
        w.mnuFullscreen.setEnabled(true);
    // The full-screen command of this system does nothing, whatever FullScreenMode says.
}

void EnterPassiveMode(DeskContext& desk) {
    SessionState& session = desk.state.session;
    ScoraWindow& w = desk.window;
    session.PassiveMode = true;
    session.TalentMode = true;
    w.DataGrid.setEnabled(true);
    const int lines = layoutLines(desk);
    // The outer columns are locked whatever FourHybridMode says, so none stays usable from an
    // earlier attach with four hybrids.
    for (int line = 0; line < lines; ++line)
        setLineControlsEnabled(desk, line, false, true);
    paintRowsInOwnColours(desk);
    const forms::OleColor chatBack = desk.state.layout.ChatStyle.BackColor;
    w.MessageWindow.setEnabled(true);
    w.MessageWindow.setBackColor(chatBack);
    w.txtChatSend.setEnabled(true);
    w.txtChatSend.setBackColor(chatBack);
    disableStudioHoldAndDrop(desk);
    // mnuBgrndColor, mnuLineLabeling and mnuFont are opened here but not by EnableCallControls.
    // ResetToDisconnected locks this whole list again.
    for (forms::Menu* menu :
         {&w.mnuCallerLog, &w.mnuShowScheduler, &w.mnuBgrndColor, &w.mnuLineLabeling, &w.mnuFont,
          &w.mnuFontMain, &w.mnuLineColors, &w.mnuUserRights})
        menu->setEnabled(true);
}

// Opens what disableStudioHoldAndDrop and the line loops have locked, DialButton apart. It leaves
// TalentMode alone; UpdateRoleDisplay sets that for the role.
void EnableCallControls(DeskContext& desk) {
    ScoraWindow& w = desk.window;
    desk.state.session.CallControlsAllowed = true;
    const bool fourHybrids = desk.state.layout.FourHybridMode;
    const int lines = layoutLines(desk);
    for (int line = 0; line < lines; ++line)
        setLineControlsEnabled(desk, line, true, fourHybrids);
    const forms::OleColor chatBack = desk.state.layout.ChatStyle.BackColor;
    w.DataGrid.setEnabled(true);
    w.MessageWindow.setEnabled(true);
    w.txtChatSend.setEnabled(true);
    w.UserText.setEnabled(true);
    w.MessageWindow.setBackColor(chatBack);
    w.txtChatSend.setBackColor(chatBack);
    for (forms::Image* button :
         {&w.RecordButton, &w.BusyAllButton, &w.ProfaneButton, &w.NextButton, &w.HoldButtCol1,
          &w.HoldButtCol2, &w.DropButtCol1, &w.DropButtCol2})
        button->setEnabled(true);
    for (forms::Menu* menu : {&w.mnuCallerLog, &w.mnuShowScheduler, &w.mnuLanguage, &w.mnuFontMain,
                              &w.mnuLineColors, &w.mnuUserRights})
        menu->setEnabled(true);
    // Without four hybrids these four are not locked here but keep their state; they are off if
    // disableStudioHoldAndDrop ran before.
    if (fourHybrids) {
        for (forms::Image* button :
             {&w.HoldButtCol3, &w.HoldButtCol4, &w.DropButtCol3, &w.DropButtCol4})
            button->setEnabled(true);
    }
    // Puts the session's name back into the box, replacing any text that was in it.
    w.UserText.setText(desk.state.session.UserName);
}

// The menu colour marks the rows and chat boxes as locked. OnAttached and EnterPassiveMode give
// the rows their own colours back, EnterPassiveMode and EnableCallControls the chat boxes theirs.
void ResetToDisconnected(DeskContext& desk) {
    SessionState& session = desk.state.session;
    ScoraWindow& w = desk.window;
    const forms::OleColor menuColor = session.MenuColor;
    w.DataGrid.setEnabled(false);
    const int lines = layoutLines(desk);
    for (int line = 0; line < lines; ++line) {
        // With the 24-line layout the outer columns, and LEDIcon2 below, are left untouched.
        setLineControlsEnabled(desk, line, false, !session.TwentyFourLineMode);
        if (line + 1 < w.DataGrid.rows())
            desk.lineStyles.setLineBackColor(line, menuColor);
        clearLineFields(desk, line);
        setLampOff(desk, w.LEDIcon[line]);
        if (!session.TwentyFourLineMode && line < 12)
            setLampOff(desk, w.LEDIcon2[line]);
    }
    w.MessageWindow.setVisible(true);
    w.MessageWindow.setEnabled(false);
    w.MessageWindow.setBackColor(menuColor);
    EmptyChatHistory(desk);
    w.txtChatSend.setEnabled(false);
    w.txtChatSend.setBackColor(menuColor);
    w.UserText.setEnabled(false);
    disableStudioHoldAndDrop(desk);
    for (forms::Menu* menu :
         {&w.mnuDirector, &w.mnuConnectShow, &w.mnuChangeShow, &w.mnuMode, &w.mnuCallerLog,
          &w.mnuLineLabeling, &w.mnuShowScheduler, &w.mnuBgrndColor, &w.mnuFont, &w.mnuFullscreen,
          &w.mnuFontMain, &w.mnuLineColors, &w.mnuUserRights})
        menu->setEnabled(false);
    stopClockPanel(w);
    // The list and both counts go together, so that no count refers to menu items that are gone.
    emptyMenuList(w.mnuShowNames);
    session.ShowCount = 0;
    session.ShowMenuCount = 0;
    emptyDirectorMenu(desk);
    // Must come before the next line, which overwrites the selection that PreviousDirector is to
    // keep.
    session.PreviousDirector = session.SelectedDirector;
    session.SelectedDirector = 0;
}

// Milder than ResetToDisconnected: row and chat colours, the show menus, SelectedDirector and
// txtChatSend stay as they are, since the desk is only between shows.
void ClearShowState(DeskContext& desk) {
    SessionState& session = desk.state.session;
    ScoraWindow& w = desk.window;
    w.DataGrid.setEnabled(false);
    // Counts by the session's LineCount, not by the layout, and caps it at the controls present:
    // 24 lines on a 12-control layout clear 12, and a count of 0 clears none.
    const int lines = std::min<int>(session.LineCount, w.LEDIcon.uBound() + 1);
    for (int line = 0; line < lines; ++line) {
        setLineControlsEnabled(desk, line, false, true);
        if (line < 12)
            setLampOff(desk, w.LEDIcon2[line]);
        setLampOff(desk, w.LEDIcon[line]);
        w.TimeField[line].setCaption(QString());
        desk.fields.setFldName(line, {});
        desk.fields.setFldLocation(line, {});
        desk.fields.setFldComments(line, {});
        desk.fields.setFldPhoneNo(line, {});
        // Cleared along with the caption above, so that no time of the old show remains behind an
        // empty field.
        desk.state.lineBoard.LineStateTimes[static_cast<std::size_t>(line)].clear();
    }
    w.MessageWindow.setEnabled(false);
    EmptyChatHistory(desk);
    w.UserText.setEnabled(false);
    disableStudioHoldAndDrop(desk);
    for (forms::Menu* menu :
         {&w.mnuMode, &w.mnuCallerLog, &w.mnuFullscreen, &w.mnuLineLabeling, &w.mnuShowScheduler})
        menu->setEnabled(false);
    stopClockPanel(w);
    emptyDirectorMenu(desk);
    // The menu's own command switches the scheduler off here, so it is called only while the check
    // mark shows it on.
    if (w.mnuSchedulerEnable.isChecked())
        desk.services.mnuSchedulerEnable_Click();
}

// ResetToDisconnected and ClearShowState both come through here; emptying the text alone would
// leave a count of lines no longer shown.
void EmptyChatHistory(DeskContext& desk) {
    desk.window.MessageWindow.setText(QString());
    desk.state.callerData.ChatLineCount = 0;
}
