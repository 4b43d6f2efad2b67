#pragma once

// The desk's main window as designed: every control, control array, menu,
// timer and common dialog at its design values. frmScora (desk/app) derives
// from it and wires the events; the procedures of each subsystem take this
// window to reach the controls they work on, so none of them needs the
// composition root.
//
// Places: the form's scale is pixels, so the frames on the form are placed in
// pixels; everything inside a frame is placed in twips.
//
// Thread: the GUI thread.

#include "platform/forms/CommonDialog.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

#include <QCoreApplication>

// The base form is built before the members, so each control can take *this in its initializer.
// Members are destroyed in the reverse order of their declaration and before the form, and a
// container is declared ahead of the controls placed in it: frameLineButtons outlives the lamps
// and buttons, pbxClock outlives its labels. Keep that order when adding a control.
class ScoraWindow : public forms::Form {
    // The texts keep the main window's name as their translation context.
    Q_DECLARE_TR_FUNCTIONS(frmScora)

public:
    // Hands the form its name and nothing more. design() is not called from here, so captions,
    // places and containers are not set when the constructor returns.
    ScoraWindow();
    ~ScoraWindow() override;

    // --- menus ---
    forms::Menu mnuServerConif{*this, QStringLiteral("mnuServerConif")};
    forms::Menu mnuLogin{*this, QStringLiteral("mnuLogin")};

    // Its entries are mnuConnectShow, mnuChangeShow and mnuDirector; the first and the last of
    // them open lists of their own.
    forms::Menu mnuConnection{*this, QStringLiteral("mnuConnection")};
    forms::Menu mnuConnectShow{*this, QStringLiteral("mnuConnectShow")};
    // Starts with the single item 0, whose caption is empty. It is there so that mnuConnectShow
    // has an entry from the start.
    forms::ControlArray<forms::Menu> mnuShowNames{*this, QStringLiteral("mnuShowNames"), 1};
    forms::Menu mnuChangeShow{*this, QStringLiteral("mnuChangeShow")};
    forms::Menu mnuDirector{*this, QStringLiteral("mnuDirector")};
    // Like mnuShowNames, one item with an empty caption at first. It stands above the separator,
    // and the two fixed choices of mnuNoDirector stand below it.
    forms::ControlArray<forms::Menu> mnuDirectorNames{*this, QStringLiteral("mnuDirectorNames"), 1};
    forms::Menu mnuDirectorSeparator{*this, QStringLiteral("mnuDirectorSeparator")};
    // Index 0 is "No Director (Talent)", index 1 is "Passive Mode".
    forms::ControlArray<forms::Menu> mnuNoDirector{*this, QStringLiteral("mnuNoDirector"), 2};

    forms::Menu mnuOptions{*this, QStringLiteral("mnuOptions")};
    forms::Menu mnuMode{*this, QStringLiteral("mnuMode")};
    // The index is not the number of hybrids: 0 is the entry for two hybrids, 1 the entry for
    // four.
    forms::ControlArray<forms::Menu> mnuHybrid{*this, QStringLiteral("mnuHybrid"), 2};
    forms::Menu mnuCallerLog{*this, QStringLiteral("mnuCallerLog")};
    forms::Menu mnuLogEnable{*this, QStringLiteral("mnuLogEnable")};
    forms::Menu mnuVCallerLog{*this, QStringLiteral("mnuVCallerLog")};
    forms::Menu mnuShowScheduler{*this, QStringLiteral("mnuShowScheduler")};
    forms::Menu mnuSchedulerEnable{*this, QStringLiteral("mnuSchedulerEnable")};
    forms::Menu mnuVShowScheduler{*this, QStringLiteral("mnuVShowScheduler")};
    forms::Menu mnuLineLabeling{*this, QStringLiteral("mnuLineLabeling")};
    forms::Menu mnuLineNames{*this, QStringLiteral("mnuLineNames")};
    forms::Menu mnuLineNumbers{*this, QStringLiteral("mnuLineNumbers")};
    forms::Menu mnuLineLabelingSeparator{*this, QStringLiteral("mnuLineLabelingSeparator")};
    forms::Menu mnuEditLineNames{*this, QStringLiteral("mnuEditLineNames")};
    forms::Menu mnuFontMain{*this, QStringLiteral("mnuFontMain")};
    forms::Menu mnuFont{*this, QStringLiteral("mnuFont")};
    forms::Menu mnuFontLines{*this, QStringLiteral("mnuFontLines")};
    forms::Menu mnuBgrndColor{*this, QStringLiteral("mnuBgrndColor")};
    forms::Menu mnuLanguage{*this, QStringLiteral("mnuLanguage")};
    // One item with an empty caption at first, as in the list of shows.
    forms::ControlArray<forms::Menu> mnuLangTypes{*this, QStringLiteral("mnuLangTypes"), 1};
    forms::Menu mnuConfigLocation{*this, QStringLiteral("mnuConfigLocation")};
    forms::Menu mnuPerMachine{*this, QStringLiteral("mnuPerMachine")};
    forms::Menu mnuPerWindowsUser{*this, QStringLiteral("mnuPerWindowsUser")};
    forms::Menu mnuLineColors{*this, QStringLiteral("mnuLineColors")};
    // Part of the options menu's list, but designed invisible and disabled.
    forms::Menu mnuFullscreen{*this, QStringLiteral("mnuFullscreen")};
    forms::Menu mnuUserRights{*this, QStringLiteral("mnuUserRights")};
    forms::Menu mnuHeartbeat{*this, QStringLiteral("mnuHeartbeat")};
    forms::Menu mnuFlipLineControls{*this, QStringLiteral("mnuFlipLineControls")};
    forms::Menu mnuUserLogo{*this, QStringLiteral("mnuUserLogo")};
    forms::Menu mnuShowClock{*this, QStringLiteral("mnuShowClock")};
    forms::Menu mnuShowLogo{*this, QStringLiteral("mnuShowLogo")};
    forms::Menu mnuUserLogoSeparator{*this, QStringLiteral("mnuUserLogoSeparator")};
    forms::Menu mnuSetUserLogo{*this, QStringLiteral("mnuSetUserLogo")};
    forms::Menu mnuConfigFieldLabels{*this, QStringLiteral("mnuConfigFieldLabels")};
    forms::Menu mnuVisibleLines{*this, QStringLiteral("mnuVisibleLines")};
    forms::Menu mnuApplicationLogSettings{*this, QStringLiteral("mnuApplicationLogSettings")};
    forms::Menu mnuLogToFile{*this, QStringLiteral("mnuLogToFile")};
    forms::Menu mnuLogToPort{*this, QStringLiteral("mnuLogToPort")};
    forms::Menu mnuLogToUDPSysLog{*this, QStringLiteral("mnuLogToUDPSysLog")};
    forms::Menu mnuResetSize{*this, QStringLiteral("mnuResetSize")};

    forms::Menu mnuHelp{*this, QStringLiteral("mnuHelp")};
    forms::Menu mnuAbout{*this, QStringLiteral("mnuAbout")};

    // Hidden; pops up over a grid row.
    forms::Menu mnuLineProps{*this, QStringLiteral("mnuLineProps")};
    // This entry and mnuFontColor hang under mnuLineProps, so they are reached through the pop-up
    // and not through the options menu, which has its own mnuBgrndColor.
    forms::Menu mnuBGRColor{*this, QStringLiteral("mnuBGRColor")};
    forms::Menu mnuFontColor{*this, QStringLiteral("mnuFontColor")};

    // --- the caller grid, on the form (pixels): one row per line below its header ---
    forms::FlexGrid DataGrid{*this, QStringLiteral("DataGrid")};

    // --- containers on the form (pixels) ---
    forms::Frame frameLineButtons{*this, QStringLiteral("frameLineButtons")};
    // Stands directly right of the caller grid. At its design width of 225 pixels it has room for
    // the first two hybrid columns; the other two are placed beyond its right edge and need a
    // wider frame to be seen.
    forms::Frame frameHoldDrop{*this, QStringLiteral("frameHoldDrop")};
    // Exactly as large as the one button in it, 63 x 29 pixels.
    forms::Frame frameNextButton{*this, QStringLiteral("frameNextButton")};
    forms::Frame frameCenterBottom{*this, QStringLiteral("frameCenterBottom")};
    // Shared by the clock and the user's logo, which lie over each other; the logo starts hidden.
    forms::Frame frameClock{*this, QStringLiteral("frameClock")};
    forms::Frame frameLogo{*this, QStringLiteral("frameLogo")};
    // Placed at x = 1000, right of the 800 pixels of the design window, and hidden as well.
    forms::Frame frameOldDataGrid{*this, QStringLiteral("frameOldDataGrid")};

    // --- line board, in frameLineButtons: elements 0 to 11 by line slot ---
    forms::Label lblHybrid1{*this, QStringLiteral("lblHybrid1")};
    forms::Label lblHybrid2{*this, QStringLiteral("lblHybrid2")};
    // The third and fourth captions start hidden, together with the buttons and numbers of their
    // columns.
    forms::Label lblHybrid3{*this, QStringLiteral("lblHybrid3")};
    forms::Label lblHybrid4{*this, QStringLiteral("lblHybrid4")};
    // Starts with empty texts, left of the first button column. The loops of the design run over
    // 12 slots, so the size of this array and of the other board arrays must change together with
    // them.
    forms::ControlArray<forms::Label> TimeField{*this, QStringLiteral("TimeField"), 12};
    // The lamps between the first and second button column; one lamp serves both buttons beside
    // it.
    forms::ControlArray<forms::Image> LEDIcon{*this, QStringLiteral("LEDIcon"), 12};
    // The lamps between the third and fourth button column, hidden at the start like those
    // columns.
    forms::ControlArray<forms::Image> LEDIcon2{*this, QStringLiteral("LEDIcon2"), 12};
    forms::ControlArray<forms::Image> LineButtonCol1{*this, QStringLiteral("LineButtonCol1"), 12};
    forms::ControlArray<forms::Image> LineButtonCol2{*this, QStringLiteral("LineButtonCol2"), 12};
    // Columns 3 and 4 are placed and given their pictures like the first two, so showing them
    // takes a change of visibility and frame width, not a new layout.
    forms::ControlArray<forms::Image> LineButtonCol3{*this, QStringLiteral("LineButtonCol3"), 12};
    forms::ControlArray<forms::Image> LineButtonCol4{*this, QStringLiteral("LineButtonCol4"), 12};
    // Over the buttons of the same column and index.
    forms::ControlArray<forms::Label> LineNum_1{*this, QStringLiteral("LineNum_1"), 12};
    // The caption at the start is the index plus one, so element 0 shows "1". The label is
    // transparent and smaller than its button, which leaves the button's border visible around it.
    forms::ControlArray<forms::Label> LineNum_2{*this, QStringLiteral("LineNum_2"), 12};
    forms::ControlArray<forms::Label> LineNum_3{*this, QStringLiteral("LineNum_3"), 12};
    forms::ControlArray<forms::Label> LineNum_4{*this, QStringLiteral("LineNum_4"), 12};
    // The white line between the two pairs of hybrid columns, hidden while only the first pair
    // shows.
    forms::Line lnExtSep{*this, QStringLiteral("lnExtSep")};

    // --- hold and drop buttons, in frameHoldDrop ---
    forms::Image HoldButtCol1{*this, QStringLiteral("HoldButtCol1")};
    forms::Image HoldButtCol2{*this, QStringLiteral("HoldButtCol2")};
    // Hidden at the start, as are HoldButtCol4 and the drop buttons of the same two columns.
    forms::Image HoldButtCol3{*this, QStringLiteral("HoldButtCol3")};
    forms::Image HoldButtCol4{*this, QStringLiteral("HoldButtCol4")};
    forms::Image DropButtCol1{*this, QStringLiteral("DropButtCol1")};
    forms::Image DropButtCol2{*this, QStringLiteral("DropButtCol2")};
    forms::Image DropButtCol3{*this, QStringLiteral("DropButtCol3")};
    forms::Image DropButtCol4{*this, QStringLiteral("DropButtCol4")};
    // The counterpart of lnExtSep, between the second and third column of hold and drop buttons.
    forms::Line lnExtSep2{*this, QStringLiteral("lnExtSep2")};

    // Has frameNextButton to itself, apart from the hold and drop buttons.
    forms::Image NextButton{*this, QStringLiteral("NextButton")};

    // --- studio buttons, status and chat, in frameCenterBottom ---
    forms::Frame frameCenterButtons{*this, QStringLiteral("frameCenterButtons")};
    forms::Image RecordButton{*this, QStringLiteral("RecordButton")};
    forms::Image BusyAllButton{*this, QStringLiteral("BusyAllButton")};
    forms::Image ProfaneButton{*this, QStringLiteral("ProfaneButton")};
    forms::Image DialButton{*this, QStringLiteral("DialButton")};
    // The user name, at most 30 characters, to the right of the studio buttons.
    forms::TextBox UserText{*this, QStringLiteral("UserText")};
    // Starts with the picture and tool tip for no connection.
    forms::Image StatusIcon{*this, QStringLiteral("StatusIcon")};
    // A grey frame slightly larger than txtChatSend inside it, so that its uncovered edge forms
    // the border of the input box. MsgBgr does the same for MessageWindow.
    forms::Frame ChatSendBgr{*this, QStringLiteral("ChatSendBgr")};
    forms::TextBox txtChatSend{*this, QStringLiteral("txtChatSend")};
    forms::Frame MsgBgr{*this, QStringLiteral("MsgBgr")};
    // The chat history.
    forms::RichTextBox MessageWindow{*this, QStringLiteral("MessageWindow")};

    // The comment pop-up, laid over a Comments cell while it is shown.
    forms::TextBox PopUpText{*this, QStringLiteral("PopUpText")};

    // --- clock and logo ---
    forms::PictureBox pbxClock{*this, QStringLiteral("pbxClock")};
    // This label and CountDownLabel lie inside pbxClock, so their places count from the picture
    // box and not from frameClock.
    forms::Label TimeLabel{*this, QStringLiteral("TimeLabel")};
    forms::Label CountDownLabel{*this, QStringLiteral("CountDownLabel")};
    // Lies in frameClock below the picture box, not inside it, so it keeps the window's background
    // colour instead of being transparent.
    forms::Label EventLabel{*this, QStringLiteral("EventLabel")};
    // Covers nearly the whole of frameClock, over the area of the clock.
    forms::Image imgUserLogo{*this, QStringLiteral("imgUserLogo")};
    forms::PictureBox pbxLogo{*this, QStringLiteral("pbxLogo")};

    // --- the hidden legacy caller panel, in frameOldDataGrid ---
    forms::ControlArray<forms::Image> TextBgr{*this, QStringLiteral("TextBgr"), 1};
    forms::Label NameLabel{*this, QStringLiteral("NameLabel")};
    forms::Label AddLabel{*this, QStringLiteral("AddLabel")};
    forms::Label ComLabel{*this, QStringLiteral("ComLabel")};
    forms::Label PhoneLabel{*this, QStringLiteral("PhoneLabel")};
    // Four parallel arrays with one element per line: the same index in NameField, LocationField,
    // CommentField and PhoneNoField is the same caller. Only the comments take several lines.
    forms::ControlArray<forms::TextBox> NameField{*this, QStringLiteral("NameField"), 12};
    forms::ControlArray<forms::TextBox> LocationField{*this, QStringLiteral("LocationField"), 12};
    forms::ControlArray<forms::TextBox> CommentField{*this, QStringLiteral("CommentField"), 12};
    forms::ControlArray<forms::TextBox> PhoneNoField{*this, QStringLiteral("PhoneNoField"), 12};

    // --- timers ---
    forms::Timer HeartBeatTimer{*this, QStringLiteral("HeartBeatTimer")};
    // At 50 it has the shortest interval of the timers here; HeartBeatTimer beside it has 3000.
    forms::Timer HB_Disconnect_Timer{*this, QStringLiteral("HB_Disconnect_Timer")};
    forms::Timer WaitForShowTimer{*this, QStringLiteral("WaitForShowTimer")};
    forms::Timer RingTimer{*this, QStringLiteral("RingTimer")};
    forms::Timer HoldTimer{*this, QStringLiteral("HoldTimer")};
    forms::Timer NextTimer{*this, QStringLiteral("NextTimer")};
    forms::Timer RecBlinkTimer{*this, QStringLiteral("RecBlinkTimer")};
    forms::Timer LineStateTimer{*this, QStringLiteral("LineStateTimer")};
    forms::Timer ClockTimer{*this, QStringLiteral("ClockTimer")};
    forms::Timer MouseTimer{*this, QStringLiteral("MouseTimer")};
    // Its interval is 990, just under that of LineStateTimer, which has 1000.
    forms::Timer EventTimer{*this, QStringLiteral("EventTimer")};

    // --- common dialogs: colours, application fonts, line fonts, the logo file ---
    forms::CommonDialog CDC{*this, QStringLiteral("CDC")};
    forms::CommonDialog CDF{*this, QStringLiteral("CDF")};
    forms::CommonDialog CDFL{*this, QStringLiteral("CDFL")};
    forms::CommonDialog cdLogo{*this, QStringLiteral("cdLogo")};

protected:
    // Must run on a fully built window, because its steps reach into all the groups of controls
    // above. It runs designWindow() before the other steps, since their frame places are in
    // pixels.
    void design() override;

private:
    void designWindow();
    void designMenus();
    void designCallerGrid();
    // This step and designOptionsMenu() are called by designMenus(), not by design(): their menus
    // must be filled before designMenus() hands the top-level list to the form.
    void designServerAndConnectionMenus();
    void designOptionsMenu();
    void designLineBoard();
    void designHoldDropAndNext();
    void designCenterBottom();
    void designClockAndLogo();
    void designLegacyPanel();
    // Sets intervals and leaves the timers disabled; a timer added above needs a row in its table.
    void designTimers();
};
