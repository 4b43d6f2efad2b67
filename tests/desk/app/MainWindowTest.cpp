// The main window as designed (before its load step puts it into a state): its frames, line board,
// buttons, clock panel, hidden legacy panel, menus, timers and pictures.

#include "desk/window/ScoraWindow.h"

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/App.h"
#include "platform/forms/Color.h"

#include <QFileInfo>

namespace {

using forms::RGB;

// Works on a bare ScoraWindow instead of the frmScora that the running desk uses, so the tests see
// designed values with no stored settings or session applied.
class MainWindowTest : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // The base class sets up first, so the window loads inside a prepared forms environment.
        // TearDown goes the opposite way and unloads the window before that environment is taken
        // down.
        desk.load();
    }
    void TearDown() override {
        desk.unload();
        FormsTest::TearDown();
    }

    // As a member, the window is constructed with the fixture, before SetUp runs, and destroyed
    // after TearDown. GoogleTest makes a new fixture for each test, so changes to the window do
    // not carry over.
    ScoraWindow desk;
};

// The expected position and size of one control, in the units of its container: pixels directly on
// the window, twips inside a frame. The control is held by reference, so a Place must not outlive
// its window.
struct Place {
    const char* name;
    const forms::Control& control;
    double left, top, width, height;
};

// EXPECT is used rather than ASSERT, so one run reports all the wrong measures of all the places.
// The trace adds the control's name, which the bare numbers would not give.
void expectPlaces(std::initializer_list<Place> places) {
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        EXPECT_DOUBLE_EQ(p.control.left(), p.left);
        EXPECT_DOUBLE_EQ(p.control.top(), p.top);
        EXPECT_DOUBLE_EQ(p.control.width(), p.width);
        EXPECT_DOUBLE_EQ(p.control.height(), p.height);
    }
}

TEST_F(MainWindowTest, theWindowIsDesignedInPixelsCentredAt800By600) {
    EXPECT_EQ(desk.caption(), QStringLiteral("Callwright 3.5"));
    EXPECT_EQ(desk.scaleMode(), forms::ScaleMode::Pixels);
    EXPECT_TRUE(desk.keyPreview());
    EXPECT_EQ(desk.backColor(), RGB(237, 239, 239));
    // The window's own size is in twips although its contents are laid out in pixels. At 15 twips
    // to the pixel, 12000 by 9000 is 800 by 600.
    EXPECT_DOUBLE_EQ(desk.width(), 12000);
    EXPECT_DOUBLE_EQ(desk.height(), 9000);
    // Centring is worked out from a test screen of 15360 by 11520 twips, that is 1024 by 768
    // pixels. The left edge comes to 1680 twips, or 112 pixels, and the top to 1260 twips, or 84
    // pixels.
    EXPECT_DOUBLE_EQ(desk.left(), (15360 - 12000) / 2);
    EXPECT_DOUBLE_EQ(desk.top(), (11520 - 9000) / 2);
}

TEST_F(MainWindowTest, framesStandWhereTheLayoutPutsThemForTwelveLinesOnTwoHybrids) {
    // Neighbours share edges, so a change of one width usually moves others: DataGrid ends at
    // pixel 555, where frameLineButtons starts. The buttons from RecordButton to DialButton step
    // by 1080 twips and are 945 wide, which leaves 135 twips, or 9 pixels, between them.
    // frameOldDataGrid starts at pixel 1000, beyond the 800 pixel width of the window.
    expectPlaces({
        {"DataGrid", desk.DataGrid, 0, 0, 555, 425},
        {"frameLineButtons", desk.frameLineButtons, 555, 0, 225, 435},
        {"frameHoldDrop", desk.frameHoldDrop, 603, 435, 178, 81},
        {"frameNextButton", desk.frameNextButton, 539, 463, 63, 29},
        {"frameCenterBottom", desk.frameCenterBottom, 120, 435, 414, 105},
        {"frameClock", desk.frameClock, 0, 432, 121, 129},
        {"frameLogo", desk.frameLogo, 603, 513, 177, 25},
        {"frameOldDataGrid", desk.frameOldDataGrid, 1000, 0, 561, 425},
        // Inside frames, in twips.
        {"frameCenterButtons", desk.frameCenterButtons, 278, 0, 5655, 450},
        {"ChatSendBgr", desk.ChatSendBgr, 30, 450, 6210, 405},
        {"txtChatSend", desk.txtChatSend, 60, 30, 6060, 345},
        {"MsgBgr", desk.MsgBgr, 30, 870, 6210, 750},
        {"MessageWindow", desk.MessageWindow, 60, 30, 6060, 660},
        {"StatusIcon", desk.StatusIcon, 100, 10, 345, 345},
        {"NextButton", desk.NextButton, 0, 0, 945, 435},
        {"RecordButton", desk.RecordButton, 360, 0, 945, 435},
        {"BusyAllButton", desk.BusyAllButton, 1440, 0, 945, 435},
        {"ProfaneButton", desk.ProfaneButton, 2520, 0, 945, 435},
        {"DialButton", desk.DialButton, 3600, 0, 945, 435},
        {"UserText", desk.UserText, 4680, 240, 750, 210},
        {"HoldButtCol1", desk.HoldButtCol1, 120, 120, 945, 435},
        {"HoldButtCol4", desk.HoldButtCol4, 4540, 120, 945, 435},
        {"DropButtCol2", desk.DropButtCol2, 1720, 660, 945, 435},
        {"DropButtCol3", desk.DropButtCol3, 2880, 660, 945, 435},
        {"lblHybrid1", desk.lblHybrid1, 840, 120, 900, 255},
        {"lblHybrid4", desk.lblHybrid4, 5215, 120, 900, 255},
        {"pbxClock", desk.pbxClock, 210, 0, 1440, 1440},
        {"TimeLabel", desk.TimeLabel, 180, 600, 1110, 225},
        {"CountDownLabel", desk.CountDownLabel, 165, 422, 1110, 226},
        {"EventLabel", desk.EventLabel, 30, 1440, 1770, 495},
        {"imgUserLogo", desk.imgUserLogo, 0, 60, 1800, 1800},
        {"pbxLogo", desk.pbxLogo, 0, 0, 2655, 375},
    });
    // With no border and the window's own background colour, these frames group their controls
    // without being seen themselves.
    for (const forms::Frame* frame : {&desk.frameLineButtons, &desk.frameCenterBottom,
                                      &desk.frameClock, &desk.frameOldDataGrid}) {
        EXPECT_EQ(frame->borderStyle(), forms::ControlBorder::None) << frame->name().toStdString();
        EXPECT_EQ(frame->backColor(), RGB(237, 239, 239)) << frame->name().toStdString();
    }
    EXPECT_EQ(desk.ChatSendBgr.backColor(), RGB(148, 148, 148));
    EXPECT_EQ(desk.MsgBgr.backColor(), RGB(148, 148, 148));
    // Positions count from the container, so the numbers above hold only with the right parent.
    // For example, txtChatSend at 60, 30 means 60 twips into ChatSendBgr. The addresses are
    // compared to prove it is that very control.
    EXPECT_EQ(&desk.txtChatSend.container(), &desk.ChatSendBgr);
    EXPECT_EQ(&desk.TimeLabel.container(), &desk.pbxClock);
    EXPECT_EQ(&desk.UserText.container(), &desk.frameCenterButtons);
    EXPECT_EQ(desk.UserText.maxLength(), 30);
    EXPECT_EQ(desk.UserText.alignment(), forms::Alignment::Center);
}

TEST_F(MainWindowTest, theCallerGridHasAHeaderAndTwelveLineRowsInTimesNewRoman) {
    EXPECT_EQ(desk.DataGrid.cols(), 4);
    // Row 0 is the header, so line n stands in row n and twelve lines need 13 rows.
    EXPECT_EQ(desk.DataGrid.rows(), 13);
    EXPECT_EQ(desk.DataGrid.font().name, QStringLiteral("Times New Roman"));
    EXPECT_FLOAT_EQ(desk.DataGrid.font().size, 9.75f);
    // Widths are in twips and add up to 7620, or 508 pixels, which leaves 47 of the grid's 555
    // pixels free.
    const struct {
        const char* caption;
        double width;
    } columns[] = {
        {"Name", 1455}, {"Location/Address", 1875}, {"Comments", 3330}, {"Phone No.", 960}};
    for (int col = 0; col < 4; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(desk.DataGrid.textMatrix(0, col), QString::fromLatin1(columns[col].caption));
        EXPECT_DOUBLE_EQ(desk.DataGrid.colWidth(col), columns[col].width);
    }
    // The heights are chosen to fill the grid: 400 for the header and 12 times 498 for the lines
    // make 6376 twips, against 6375 for the grid's 425 pixels. The last row stands for the line
    // rows here.
    EXPECT_DOUBLE_EQ(desk.DataGrid.rowHeight(0), 400);
    EXPECT_DOUBLE_EQ(desk.DataGrid.rowHeight(12), 498);
    EXPECT_EQ(&desk.MessageWindow.container(), &desk.MsgBgr);
}

TEST_F(MainWindowTest, eachLineHasItsLampButtonsLabelsAndTimeOnItsRow) {
    for (int slot = 0; slot < 12; ++slot) {
        SCOPED_TRACE(slot);
        // The step of 498 equals the height of a grid row, which keeps the buttons level with
        // their callers. Slot 0 starts at 414, just below the header's 400, and slot 11 at 5892. A
        // new row height in the grid has to be matched here.
        const double y = 414 + 498 * slot;
        // A number label sits 45 twips inside its button on all sides: in column 1, 840 + 45 gives
        // 885, 900 - 90 gives the width 810, and 390 - 90 gives the height 300.
        expectPlaces({
            {"LEDIcon", desk.LEDIcon[slot], 1770, y, 645, 465},
            {"LEDIcon2", desk.LEDIcon2[slot], 4530, y, 645, 465},
            {"LineButtonCol1", desk.LineButtonCol1[slot], 840, y + 43, 900, 390},
            {"LineButtonCol2", desk.LineButtonCol2[slot], 2455, y + 43, 900, 390},
            {"LineButtonCol3", desk.LineButtonCol3[slot], 3600, y + 43, 900, 390},
            {"LineButtonCol4", desk.LineButtonCol4[slot], 5215, y + 43, 900, 390},
            {"LineNum_1", desk.LineNum_1[slot], 885, y + 88, 810, 300},
            {"LineNum_4", desk.LineNum_4[slot], 5260, y + 88, 810, 300},
            {"TimeField", desk.TimeField[slot], 15, y + 63, 765, 240},
        });
        // Slots count from 0 but callers' lines from 1, so slot 0 is labelled 1.
        const QString number = QString::number(slot + 1);
        EXPECT_EQ(desk.LineNum_1[slot].caption(), number);
        EXPECT_EQ(desk.LineNum_3[slot].caption(), number);
        // The label lies on top of the button, so a filled background would cover the button's
        // picture.
        EXPECT_EQ(desk.LineNum_2[slot].backStyle(), forms::BackStyle::Transparent);
        EXPECT_EQ(desk.LineNum_2[slot].alignment(), forms::Alignment::Center);
        EXPECT_TRUE(desk.LineNum_2[slot].fitCaption());
        // The design is the one for two hybrids. The controls for the third and fourth already
        // exist in their places but are hidden, so their positions can be checked above all the
        // same.
        EXPECT_TRUE(desk.LineButtonCol2[slot].isVisible());
        EXPECT_FALSE(desk.LineButtonCol3[slot].isVisible());
        EXPECT_FALSE(desk.LineNum_4[slot].isVisible());
        EXPECT_FALSE(desk.LEDIcon2[slot].isVisible());
        EXPECT_TRUE(desk.LEDIcon[slot].stretch());
    }
    // Index 12 would be a thirteenth line; the lamp array must end at 11.
    EXPECT_FALSE(desk.LEDIcon.exists(12));
    EXPECT_EQ(desk.lblHybrid3.caption(), QStringLiteral("Hybrid 3"));
    EXPECT_FALSE(desk.HoldButtCol3.isVisible());
    EXPECT_FALSE(desk.DropButtCol4.isVisible());
    EXPECT_TRUE(desk.DropButtCol2.isVisible());
    EXPECT_FALSE(desk.lnExtSep.isVisible());
    // The line falls in the gap between the second and third button columns: column 2 ends at 2455
    // + 900 = 3355 and column 3 starts at 3600. In the same way 2742 lies between the end of
    // DropButtCol2 at 2665 and the start of DropButtCol3 at 2880.
    EXPECT_DOUBLE_EQ(desk.lnExtSep.x1(), 3470);
    EXPECT_DOUBLE_EQ(desk.lnExtSep2.x1(), 2742);
    EXPECT_EQ(desk.lnExtSep2.borderColor(), RGB(255, 255, 255));
}

TEST_F(MainWindowTest, buttonsAndLampsShowTheirReleasedAndUnlitPicturesFromIcons) {
    const QString icons = forms::App::path() + QStringLiteral("/icons/");
    // The array samples are taken from different slots, 0, 5 and 11, so that pictures set only on
    // a first element would not pass.
    const struct {
        const forms::Image& control;
        const char* file;
    } pictures[] = {
        {desk.LEDIcon[0], "800x600/2off.bmp"},
        {desk.LEDIcon2[11], "800x600/2off.bmp"},
        {desk.LineButtonCol1[5], "green_but_1.bmp"},
        {desk.HoldButtCol2, "holdbut_1.bmp"},
        {desk.DropButtCol1, "dropbut_1.bmp"},
        {desk.NextButton, "nextbut_1.bmp"},
        {desk.RecordButton, "record_1.bmp"},
        {desk.BusyAllButton, "busyall_1.bmp"},
        {desk.ProfaneButton, "profane_1.bmp"},
        {desk.DialButton, "dial_1.bmp"},
        {desk.StatusIcon, "NetOff.bmp"},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.file);
        // An empty picture has to stop the test first: canonicalFilePath() gives an empty string
        // for a file that does not exist, so an unset picture and a missing icon would otherwise
        // compare as equal.
        ASSERT_FALSE(p.control.picture().isEmpty());
        // Canonical paths are compared because the two sides may spell the same file differently,
        // for instance through a link or a relative part.
        EXPECT_EQ(QFileInfo(p.control.picture().path()).canonicalFilePath(),
                  QFileInfo(icons + QString::fromLatin1(p.file)).canonicalFilePath());
    }
    EXPECT_TRUE(desk.imgUserLogo.picture().isEmpty());
    EXPECT_FALSE(desk.imgUserLogo.isVisible());
    // Before the first connection the picture already says why it is off.
    EXPECT_EQ(desk.StatusIcon.toolTipText(), QStringLiteral("Not Connected to a Server!"));
}

TEST_F(MainWindowTest, theClockPanelAndLegacyPanelCarryTheirFontsAndColours) {
    // The list mixes labels of the clock panel with two headings of the hidden panel, since they
    // share one font and alignment.
    for (const forms::Label* label : {&desk.TimeLabel, &desk.CountDownLabel, &desk.EventLabel,
                                      &desk.NameLabel, &desk.PhoneLabel}) {
        SCOPED_TRACE(label->name().toStdString());
        EXPECT_EQ(label->font().name, QStringLiteral("Arial"));
        EXPECT_FLOAT_EQ(label->font().size, 9.75f);
        EXPECT_TRUE(label->font().bold);
        EXPECT_EQ(label->alignment(), forms::Alignment::Center);
    }
    EXPECT_EQ(desk.pbxClock.backColor(), RGB(237, 239, 239));
    EXPECT_EQ(desk.pbxClock.borderStyle(), forms::ControlBorder::None);
    EXPECT_TRUE(desk.pbxClock.autoRedraw());
    EXPECT_EQ(desk.pbxClock.fillStyle(), forms::FillStyle::Solid);

    // The panel is hidden but its controls are still part of the window, so their texts and places
    // are held to the design as well. Its headings are separate from the grid's: here the second
    // reads Location, in the grid Location/Address.
    EXPECT_FALSE(desk.frameOldDataGrid.isVisible());
    EXPECT_EQ(desk.NameLabel.caption(), QStringLiteral("Name"));
    EXPECT_EQ(desk.AddLabel.caption(), QStringLiteral("Location"));
    EXPECT_EQ(desk.ComLabel.caption(), QStringLiteral("Comments"));
    EXPECT_EQ(desk.PhoneLabel.caption(), QStringLiteral("Phone No."));
    EXPECT_TRUE(desk.CommentField[11].isMultiLine());
    EXPECT_FALSE(desk.NameField[0].isMultiLine());
    // Rows on this panel step by 495 twips, not by the 498 of the line board. Field 11 therefore
    // starts at 405 + 5445 = 5850 and ends at 6240, above the lower edge of TextBgr at 6330.
    expectPlaces({
        {"NameField(0)", desk.NameField[0], 195, 405, 1455, 390},
        {"PhoneNoField(11)", desk.PhoneNoField[11], 7200, 405 + 11 * 495, 1140, 390},
        {"TextBgr(0)", desk.TextBgr[0], 120, 315, 8340, 6015},
    });
    EXPECT_FALSE(desk.PopUpText.isVisible());
    EXPECT_TRUE(desk.PopUpText.isMultiLine());
    EXPECT_EQ(desk.PopUpText.scrollBars(), forms::ScrollBars::Vertical);
}

TEST_F(MainWindowTest, timersAreDesignedOffWithTheirIntervals) {
    // Holding the timers by reference lets one loop check them by name, with the trace telling
    // which one failed.
    const struct {
        const forms::Timer& timer;
        int interval;
    } timers[] = {
        {desk.HeartBeatTimer, 3000}, {desk.HB_Disconnect_Timer, 50}, {desk.WaitForShowTimer, 7000},
        {desk.RingTimer, 100},       {desk.HoldTimer, 200},          {desk.NextTimer, 200},
        {desk.RecBlinkTimer, 400},   {desk.LineStateTimer, 1000},    {desk.ClockTimer, 100},
        {desk.MouseTimer, 100},      {desk.EventTimer, 990},
    };
    for (const auto& t : timers) {
        SCOPED_TRACE(t.timer.name().toStdString());
        EXPECT_EQ(t.timer.interval(), t.interval);
        EXPECT_FALSE(t.timer.isEnabled());
    }
    // Counts on the test clock, so it also catches a running timer that is not in the list above.
    EXPECT_EQ(clock().activeTimers(), 0);
}

// The captions of a menu's items, separators as "-".
QStringList captions(const forms::Menu& menu) {
    QStringList result;
    // Goes one level deep only; a submenu's own items need a row of their own in the table below.
    // Visibility is not looked at, so hidden items are listed too.
    for (const forms::Menu* item : menu.items())
        result << item->caption();
    return result;
}

TEST_F(MainWindowTest, theMenuTreeIsAsDesigned) {
    QStringList topLevel;
    for (const forms::Menu* menu : desk.menus())
        topLevel << menu->caption();
    // Lists are compared in order, so moving a menu fails the test just as renaming it does.
    EXPECT_EQ(topLevel, (QStringList{"&Server", "&Connection", "&Options", "Help", "Line"}));
    // The Line menu is part of the tree but stays out of sight, which is why it appears among the
    // top-level captions.
    EXPECT_FALSE(desk.mnuLineProps.isVisible());

    // An empty caption stands for an item that exists in the design without a text yet, such as
    // mnuShowNames(0) under mnuConnectShow. It has to be listed, because the comparison covers the
    // number of items as well as their texts.
    const struct {
        const forms::Menu& menu;
        QStringList items;
    } submenus[] = {
        {desk.mnuServerConif, {"Choose Server"}},
        {desk.mnuConnection, {"Connect Show", "Change Show", "Helmboard"}},
        {desk.mnuConnectShow, {""}},
        {desk.mnuDirector, {"", "-", "No Director (Talent)", "Passive Mode"}},
        {desk.mnuOptions,
         {"Mode", "Caller Data Logging", "Show Scheduler", "Line Labeling", "Fonts",
          "Background Color", "Language", "Configuration Location", "Enable Line Status Colors",
          "Toggle Screen Size", "User Permissions", "Configure Heartbeat", "Flip Line Controls",
          "Display Clock/Logo", "Configure Field Labels", "Visible Lines",
          "Application Log Settings", "Reset Size"}},
        {desk.mnuMode, {"2 Hybrids", "4 Hybrids"}},
        {desk.mnuCallerLog, {"Enable Logging", "View Caller Log"}},
        {desk.mnuShowScheduler, {"Enable Scheduler", "View Show Scheduler"}},
        {desk.mnuLineLabeling, {"Line Names", "Line Numbers", "-", "Edit Line Names"}},
        {desk.mnuFontMain, {"Application Fonts", "Line Button Fonts"}},
        {desk.mnuLanguage, {""}},
        {desk.mnuConfigLocation, {"Per Machine", "Per Windows User"}},
        {desk.mnuUserLogo, {"Show Clock", "Show Logo", "-", "Set User Logo"}},
        {desk.mnuApplicationLogSettings,
         {"Log to File", "Log to TCP Port 5400", "Log to UDP SysLog"}},
        {desk.mnuHelp, {"About"}},
        {desk.mnuLineProps, {"Background Color", "Font"}},
    };
    for (const auto& s : submenus) {
        SCOPED_TRACE(s.menu.name().toStdString());
        EXPECT_EQ(captions(s.menu), s.items);
    }

    EXPECT_EQ(&desk.mnuDirector.items()[2]->form(), &desk);
    // Index 2 follows from the table: the empty item is 0, the separator 1 and No Director
    // (Talent) 2. Comparing addresses shows that the menu holds the window's own member, so a
    // handler or caption set on mnuNoDirector(0) acts on the item the user sees.
    EXPECT_EQ(desk.mnuDirector.items()[2], &desk.mnuNoDirector[0]);
    EXPECT_EQ(desk.mnuConnectShow.items()[0], &desk.mnuShowNames[0]);
    EXPECT_FALSE(desk.mnuFullscreen.isVisible());
    EXPECT_FALSE(desk.mnuFullscreen.isEnabled());
    EXPECT_EQ(desk.mnuFullscreen.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    EXPECT_EQ(desk.mnuResetSize.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));
    // Neither mode is ticked on the bare window, even though the controls stand as for two
    // hybrids.
    EXPECT_FALSE(desk.mnuHybrid[0].isChecked());
    EXPECT_FALSE(desk.mnuHybrid[1].isChecked());
}

} // namespace
