// The main window's controls at their design places: the frames on the form
// in pixels (as the layout places them in an 800 x 600 window showing twelve
// lines on two hybrids), everything inside a frame in twips.

#include "desk/window/ScoraWindow.h"

#include "desk/window/DesignPicture.h"

#include "platform/forms/Color.h"

namespace {

using forms::RGB;

// The same colour that designWindow() gives the form, so that frames and labels blend into it.
// Change both together.
const forms::OleColor windowBack = RGB(237, 239, 239);
// Seen only as the thin edge that the chat boxes leave uncovered in their frames.
const forms::OleColor chatBorderGrey = RGB(148, 148, 148);

// Twips in the line-button frame at the design's 12 rows of the caller grid:
// row height (6375 - 400) / 12 = 498, a lamp margin of 16 in its row, and the
// first row 400 below the frame's top.
constexpr double firstLampTop = 414;
// Used for the grid's rows and for the lamps' spacing, which keeps them side by side: slot 3 has
// its lamp at 414 + 3 * 498 = 1908, and grid row 4 begins at 400 + 3 * 498 = 1894.
constexpr double lineRowHeight = 498;
constexpr double lampWidth = 645;
constexpr double lampHeight = 465;
// The lamps anchor the board: button columns, captions and time fields are all placed from
// lampLeft and lamp2Left, so moving a lamp moves its neighbours too.
constexpr double lampLeft = 1770;
constexpr double lamp2Left = 4530;
constexpr double buttonWidth = 900;
constexpr double buttonHeight = 390;
// Lowers the button against its lamp, since it is 75 twips less high.
constexpr double buttonDrop = 43;
// Clear of the button picture's border.
constexpr double lineNameMargin = 45;
// With the height below, 63 x 29 pixels at 15 twips per pixel, the size of frameNextButton.
constexpr double studioButtonWidth = 945;
constexpr double studioButtonHeight = 435;

// The numbers are in the units of the frame's container: pixels on the form, twips inside another
// frame. Callers put a nested frame into its container before calling this.
void designFrame(forms::Frame& frame, double left, double top, double width, double height,
                 forms::OleColor back = windowBack) {
    frame.setBorderStyle(forms::ControlBorder::None);
    frame.setBackColor(back);
    frame.move(left, top, width, height);
}

// Stretching fits the picture to the given size, and the move comes last, so the size is the
// caller's whatever the file holds. A missing file leaves the control blank but in its place.
void placePicture(forms::Image& button, forms::Container& container, double left, double top,
                  double width, double height, const QString& picture) {
    button.setContainer(container);
    button.setStretch(true);
    // The path is relative to the icons folder. A file is read once, so the 48 line buttons share
    // one reading of their picture.
    button.setPicture(designPicture(picture));
    button.move(left, top, width, height);
}

// Sets neither place, font nor background; the callers add these where they need them.
void designCaption(forms::Label& label, forms::Container& container, const QString& caption) {
    label.setContainer(container);
    label.setCaption(caption);
    label.setAlignment(forms::Alignment::Center);
}

void designBoldArial(forms::Label& label) {
    label.setFontName(QStringLiteral("Arial"));
    label.setFontSize(9.75f);
    label.setFontBold(true);
}

} // namespace

void ScoraWindow::designCallerGrid() {
    // The grid has no container set, so this is in pixels on the form. It ends at 555, where
    // frameLineButtons begins.
    DataGrid.move(0, 0, 555, 425);
    DataGrid.setFontName(QStringLiteral("Times New Roman"));
    DataGrid.setFontSize(9.75f);
    // The size of the grid comes before its texts, widths and heights, since those address cells
    // by number. 13 rows are the header and twelve lines.
    DataGrid.setCols(4);
    DataGrid.setRows(13);
    const struct {
        QString caption;
        double width;
    } columns[] = {
        {tr("Name"), 1455},
        {tr("Location/Address"), 1875},
        {tr("Comments"), 3330},
        {tr("Phone No."), 960},
    };
    // The widths add up to 7620 twips, within the grid's 555 pixels, which are 8325 twips at 15
    // per pixel.
    for (int col = 0; col < 4; ++col) {
        DataGrid.setTextMatrix(0, col, columns[col].caption);
        DataGrid.setColWidth(col, columns[col].width);
    }
    // The header takes 400 of the 6375 twips of height, and twelve rows of 498 fill the rest to
    // within one twip.
    DataGrid.setRowHeight(0, 400);
    for (int row = 1; row < 13; ++row)
        DataGrid.setRowHeight(row, lineRowHeight);
}

// Lays the board out as two groups of button, lamp, button, with the time fields at the far left.
// All four columns get their full design here and the second group is then hidden.
void ScoraWindow::designLineBoard() {
    designFrame(frameLineButtons, 555, 0, 225, 435);

    forms::Label* hybridCaptions[] = {&lblHybrid1, &lblHybrid2, &lblHybrid3, &lblHybrid4};
    // One button stands left of each lamp with a gap of 30, one right of it with a gap of 40: the
    // lefts come to 840, 2455, 3600 and 5215. The first pair ends at 3355, inside the frame's 225
    // pixels or 3375 twips.
    const double buttonLefts[] = {lampLeft - buttonWidth - 30, lampLeft + lampWidth + 40,
                                  lamp2Left - buttonWidth - 30, lamp2Left + lampWidth + 40};
    for (int column = 0; column < 4; ++column) {
        forms::Label& caption = *hybridCaptions[column];
        designCaption(caption, frameLineButtons, tr("Hybrid %1").arg(column + 1));
        caption.setBackColor(windowBack);
        caption.move(buttonLefts[column], 120, buttonWidth, 255);
        // Hybrid columns 2 and 3 show on four hybrids only.
        caption.setVisible(column < 2);
    }

    forms::ControlArray<forms::Image>* buttons[] = {&LineButtonCol1, &LineButtonCol2,
                                                    &LineButtonCol3, &LineButtonCol4};
    forms::ControlArray<forms::Label>* numbers[] = {&LineNum_1, &LineNum_2, &LineNum_3, &LineNum_4};
    // The start-up screen profile's unlit lamp.
    const QString unlitLamp = QStringLiteral("800x600\\2off.bmp");
    for (int slot = 0; slot < 12; ++slot) {
        // Slot 0 starts at 414 and slot 11 at 414 + 11 * 498 = 5892, so the last lamp ends at
        // 6357, above the frame's lower edge at 6525.
        const double top = firstLampTop + slot * lineRowHeight;
        placePicture(LEDIcon[slot], frameLineButtons, lampLeft, top, lampWidth, lampHeight,
                     unlitLamp);
        placePicture(LEDIcon2[slot], frameLineButtons, lamp2Left, top, lampWidth, lampHeight,
                     unlitLamp);
        // It belongs to the hidden third and fourth column; placePicture() does not touch
        // visibility.
        LEDIcon2[slot].setVisible(false);
        for (int column = 0; column < 4; ++column) {
            forms::Image& button = (*buttons[column])[slot];
            placePicture(button, frameLineButtons, buttonLefts[column], top + buttonDrop,
                         buttonWidth, buttonHeight, QStringLiteral("green_but_1.bmp"));
            forms::Label& number = (*numbers[column])[slot];
            designCaption(number, frameLineButtons, QString::number(slot + 1));
            // Lets the button's picture show around the digits.
            number.setBackStyle(forms::BackStyle::Transparent);
            // A line name shows whole on the button's face, smaller where it must.
            number.setFitCaption(true);
            // Inset on all four sides: for slot 0 in the first column the label is at 885, 502 and
            // measures 810 x 300 on a button of 900 x 390.
            number.move(buttonLefts[column] + lineNameMargin, top + buttonDrop + lineNameMargin,
                        buttonWidth - 2 * lineNameMargin, buttonHeight - 2 * lineNameMargin);
            const bool shown = column < 2;
            button.setVisible(shown);
            number.setVisible(shown);
        }
        forms::Label& time = TimeField[slot];
        designCaption(time, frameLineButtons, QString());
        time.setBackColor(windowBack);
        time.setFontSize(10);
        // Ends 60 before the first button column: left is 840 - 765 - 60 = 15 and the right edge
        // is 780.
        time.move(buttonLefts[0] - 765 - 60, top + buttonDrop + 20, 765, 240);
    }

    lnExtSep.setContainer(frameLineButtons);
    lnExtSep.setBorderColor(RGB(255, 255, 255));
    // Equal x values make the line vertical. 3470 lies in the gap between the second column's end
    // at 3355 and the third column's start at 3600.
    lnExtSep.setX1(3470);
    lnExtSep.setX2(3470);
    lnExtSep.setY1(0);
    // The frame's height of 435 pixels in twips, 6525, so the line runs from top to bottom. It
    // must follow a change of that height.
    lnExtSep.setY2(435 * 15);
    lnExtSep.setVisible(false);
}

void ScoraWindow::designHoldDropAndNext() {
    designFrame(frameHoldDrop, 603, 435, 178, 81);
    forms::Image* holds[] = {&HoldButtCol1, &HoldButtCol2, &HoldButtCol3, &HoldButtCol4};
    forms::Image* drops[] = {&DropButtCol1, &DropButtCol2, &DropButtCol3, &DropButtCol4};
    // The buttons continue the columns of the board above, though the frames start at different
    // places: the first column is at 603 + 120 / 15 = 611 pixels here and at 555 + 840 / 15 = 611
    // there.
    const double lefts[] = {120, 1720, 2880, 4540};
    for (int column = 0; column < 4; ++column) {
        placePicture(*holds[column], frameHoldDrop, lefts[column], 120, studioButtonWidth,
                     studioButtonHeight, QStringLiteral("holdbut_1.bmp"));
        placePicture(*drops[column], frameHoldDrop, lefts[column], 660, studioButtonWidth,
                     studioButtonHeight, QStringLiteral("dropbut_1.bmp"));
        // The same rule as on the line board: the first two columns show at the start.
        holds[column]->setVisible(column < 2);
        drops[column]->setVisible(column < 2);
    }
    lnExtSep2.setContainer(frameHoldDrop);
    lnExtSep2.setBorderColor(RGB(255, 255, 255));
    // Between the second column's end at 1720 + 945 = 2665 and the third column's start at 2880.
    lnExtSep2.setX1(2742);
    lnExtSep2.setX2(2742);
    // A pixel inside the frame at each end, where the line's own pixel is drawn.
    lnExtSep2.setY1(15);
    lnExtSep2.setY2(1185);
    lnExtSep2.setVisible(false);

    designFrame(frameNextButton, 539, 463, 63, 29);
    placePicture(NextButton, frameNextButton, 0, 0, studioButtonWidth, studioButtonHeight,
                 QStringLiteral("nextbut_1.bmp"));
}

void ScoraWindow::designCenterBottom() {
    designFrame(frameCenterBottom, 120, 435, 414, 105);

    // The container is set before designFrame(), because the place that follows is in twips inside
    // frameCenterBottom.
    frameCenterButtons.setContainer(frameCenterBottom);
    // As high as the studio buttons and the user-name box in it.
    designFrame(frameCenterButtons, 278, 0, 5655, 450);
    // The lefts are 1080 apart, which leaves 135 between buttons 945 wide. The user-name box keeps
    // the same gap: the last button ends at 4545 and the box starts at 4680.
    const struct {
        forms::Image& button;
        double left;
        const char* picture;
    } studioButtons[] = {
        {RecordButton, 360, "record_1.bmp"},
        {BusyAllButton, 1440, "busyall_1.bmp"},
        {ProfaneButton, 2520, "profane_1.bmp"},
        {DialButton, 3600, "dial_1.bmp"},
    };
    for (const auto& b : studioButtons)
        placePicture(b.button, frameCenterButtons, b.left, 0, studioButtonWidth, studioButtonHeight,
                     QString::fromLatin1(b.picture));
    UserText.setContainer(frameCenterButtons);
    UserText.setMaxLength(30);
    UserText.setAlignment(forms::Alignment::Center);
    // Its lower edge, 240 + 210 = 450, is exactly the height of frameCenterButtons.
    UserText.move(4680, 240, 750, 210);

    placePicture(StatusIcon, frameCenterBottom, 100, 10, 345, 345, QStringLiteral("NetOff.bmp"));
    StatusIcon.setToolTipText(tr("Not Connected to a Server!"));

    ChatSendBgr.setContainer(frameCenterBottom);
    designFrame(ChatSendBgr, 30, 450, 6210, 405, chatBorderGrey);
    txtChatSend.setContainer(ChatSendBgr);
    // Leaves 30 of the grey frame above and below, 60 at the left and 90 at the right.
    txtChatSend.move(60, 30, 6060, 345);

    MsgBgr.setContainer(frameCenterBottom);
    designFrame(MsgBgr, 30, 870, 6210, 750, chatBorderGrey);
    MessageWindow.setContainer(MsgBgr);
    MessageWindow.move(60, 30, 6060, 660);

    // No container is set for this box, so it lies on the form and its place is in pixels. The
    // place given below is only a start value for a box that moves to the cell it covers.
    PopUpText.setMultiLine(true);
    PopUpText.setScrollBars(forms::ScrollBars::Vertical);
    PopUpText.setBackColor(RGB(255, 255, 255));
    PopUpText.setHideSelection(false);
    PopUpText.move(0, 0, 240, 69); // its design height, 1035 twips
    PopUpText.setVisible(false);
}

void ScoraWindow::designClockAndLogo() {
    designFrame(frameClock, 0, 432, 121, 129);
    pbxClock.setContainer(frameClock);
    pbxClock.setBorderStyle(forms::ControlBorder::None);
    pbxClock.setBackColor(windowBack);
    pbxClock.setAutoRedraw(true);
    pbxClock.setFillStyle(forms::FillStyle::Solid);
    // A square, so that the ring of dots is round.
    pbxClock.move(210, 0, 1440, 1440);

    // The time and the countdown lie on the picture box with a transparent background, so what is
    // drawn on the clock stays visible behind them.
    designCaption(TimeLabel, pbxClock, QString());
    TimeLabel.setBackStyle(forms::BackStyle::Transparent);
    designBoldArial(TimeLabel);
    TimeLabel.setForeColor(RGB(0, 0, 0));
    TimeLabel.move(180, 600, 1110, 225);
    designCaption(CountDownLabel, pbxClock, QString());
    CountDownLabel.setBackStyle(forms::BackStyle::Transparent);
    designBoldArial(CountDownLabel);
    // As wide as the time above it: "00:00:00" in bold, inside the ring of dots.
    CountDownLabel.move(165, 422, 1110, 226);
    designCaption(EventLabel, frameClock, QString());
    EventLabel.setBackColor(windowBack);
    designBoldArial(EventLabel);
    // Two lines under the ring: an event's 20 characters may wrap once.
    EventLabel.move(30, 1440, 1770, 495);

    imgUserLogo.setContainer(frameClock);
    imgUserLogo.setStretch(true);
    // Overlaps the clock and the event text, hence hidden while the clock is the one shown.
    imgUserLogo.move(0, 60, 1800, 1800);
    imgUserLogo.setVisible(false);

    // 177 x 25 pixels are 2655 x 375 twips, so pbxLogo fills the frame exactly.
    designFrame(frameLogo, 603, 513, 177, 25);
    pbxLogo.setContainer(frameLogo);
    pbxLogo.setBorderStyle(forms::ControlBorder::None);
    pbxLogo.setBackColor(windowBack);
    pbxLogo.move(0, 0, 2655, 375);
}

void ScoraWindow::designLegacyPanel() {
    // Starts beyond the 800 pixels of the design window, so it would lie outside that width even
    // if shown.
    designFrame(frameOldDataGrid, 1000, 0, 561, 425);
    frameOldDataGrid.setVisible(false);

    TextBgr[0].setContainer(frameOldDataGrid);
    TextBgr[0].setStretch(true);
    TextBgr[0].move(120, 315, 8340, 6015);

    const struct {
        forms::Label& label;
        QString caption;
        double left;
        double width;
    } headers[] = {
        {NameLabel, tr("Name"), 0, 1575},
        {AddLabel, tr("Location"), 1680, 1875},
        {ComLabel, tr("Comments"), 3645, 3300},
        {PhoneLabel, tr("Phone No."), 7035, 1230},
    };
    for (const auto& h : headers) {
        designCaption(h.label, frameOldDataGrid, h.caption);
        h.label.setBackStyle(forms::BackStyle::Transparent);
        designBoldArial(h.label);
        h.label.move(h.left, 60, h.width, 255);
    }

    // The references let one loop place all four arrays. Each row of the table is one column of
    // the panel.
    const struct {
        forms::ControlArray<forms::TextBox>& fields;
        double left;
        double width;
        bool multiLine;
    } columns[] = {
        {NameField, 195, 1455, false},
        {LocationField, 1770, 1875, false},
        {CommentField, 3765, 3330, true},
        {PhoneNoField, 7200, 1140, false},
    };
    for (const auto& c : columns) {
        for (int line = 0; line < 12; ++line) {
            forms::TextBox& field = c.fields[line];
            field.setContainer(frameOldDataGrid);
            field.setBorderStyle(forms::ControlBorder::None);
            field.setMultiLine(c.multiLine);
            field.move(c.left, 405 + line * 495, c.width, 390);
        }
    }
}
