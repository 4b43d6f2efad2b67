#include "desk/appearance/ControlPlacement.h"

#include "desk/appearance/PhoneColumn.h"
#include "desk/appearance/ScreenProfile.h"
#include "desk/state/LayoutState.h"
#include "desk/state/SessionState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/RuntimeError.h"
#include "platform/forms/Screen.h"
#include "platform/forms/StdFont.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double HeaderRowTwips = 400;
constexpr double RightMarginPixels = 20;
constexpr double BottomMarginPixels = 62;
constexpr double FlippedBoardLeftPixels = 6;
constexpr double GridBorderPixels = 1;
constexpr double LampLeft = 1770;
constexpr double SecondLampLeft = 4530;
constexpr double LampWidth = 645;
constexpr double LampHeight = 465;
constexpr double ButtonWidth = 900;
constexpr double ButtonHeight = 390;
// The margin between a line button's edge and the line name on it; where
// there is room it clears the button picture's border (which grows and
// shrinks with the button), over which a letter is lost grey on the grey of
// a disabled button.
constexpr double LineNameMargin = 15;
constexpr double LineNameBorderMargin = 45;
constexpr double ButtonGap = 30;
constexpr double TimeWidth = 765;
constexpr double TimeGap = 60;
// What is left of the gap where the time needs more room than the design's label.
constexpr double SmallestTimeGap = 15;
// The longest time a line shows ("hh:nn:ss" from an hour on).
const QString LongestLineTime = QStringLiteral("00:00:00");

double whole(double value) {
    return std::nearbyint(value);
}

struct Metrics {
    double tppX;
    double tppY;
    double W; // the window's outer size in pixels
    double H;
};

void placeGridAndBoard(ScoraWindow& w, bool flipped, const Metrics& m) {
    w.frameLineButtons.setTop(0);
    if (!flipped) {
        w.frameLineButtons.setLeft(m.W - w.frameLineButtons.width() - RightMarginPixels);
        w.DataGrid.setLeft(0);
        if (w.frameLineButtons.left() > 0)
            w.DataGrid.setWidth(w.frameLineButtons.left());
        w.frameLogo.setLeft(m.W - w.frameLogo.width() - RightMarginPixels);
    } else {
        w.frameLineButtons.setLeft(FlippedBoardLeftPixels);
        // The grid keeps the plain layout's margin to the window's right edge.
        w.DataGrid.setWidth(m.W - w.frameLineButtons.width() - FlippedBoardLeftPixels -
                            RightMarginPixels);
        w.DataGrid.setLeft(w.frameLineButtons.width() + FlippedBoardLeftPixels);
        w.frameLogo.setLeft((w.DataGrid.left() - w.frameLogo.width()) / 2);
    }
}

// The studio buttons and the user-name box, centred in the chat's width;
// where that leaves too little room beside the connection picture they start
// after it, made narrower as far as the width asks.
void placeStudioButtons(ScoraWindow& w, double bottomWidthTwips, double pixelTwips) {
    constexpr double BandWidth = 5655;
    constexpr double FirstLeft = 360;     // the Record button's
    constexpr double ContentRight = 5430; // the user-name box's right edge
    const double afterIcon = w.StatusIcon.left() + w.StatusIcon.width() + pixelTwips;
    forms::Frame& band = w.frameCenterButtons;
    const double centred = (bottomWidthTwips - BandWidth) / 2;
    double k = 1;
    if (centred + FirstLeft >= afterIcon) {
        band.setLeft(centred);
        band.setWidth(BandWidth);
    } else {
        k = std::clamp((bottomWidthTwips - afterIcon - pixelTwips) / (ContentRight - FirstLeft),
                       0.1, 1.0);
        band.setLeft(afterIcon - FirstLeft * k);
        band.setWidth(std::max(0.0, bottomWidthTwips - band.left()));
    }
    const struct {
        forms::Control& control;
        double left;
    } buttons[] = {{w.RecordButton, 360},
                   {w.BusyAllButton, 1440},
                   {w.ProfaneButton, 2520},
                   {w.DialButton, 3600}};
    for (const auto& b : buttons)
        b.control.move(b.left * k, 0, 945 * k, 435 * k);
    w.UserText.setLeft(4680 * k);
    w.UserText.setWidth(750 * k);
}

void placeChat(ScoraWindow& w, bool flipped, const Metrics& m) {
    forms::Frame& bottom = w.frameCenterBottom;
    bottom.setTop(w.DataGrid.height() + 10);
    bottom.setHeight(std::max(0.0, whole(m.H - w.DataGrid.height() - 70)));
    // Plain, the clock stands left of the chat: the chat starts where it ends.
    // Flipped, the hold and drop buttons under the line board may reach under the grid.
    const double left =
        flipped ? std::max(w.DataGrid.left(), w.frameHoldDrop.left() + w.frameHoldDrop.width())
                : w.frameClock.width();
    const double width = flipped
                             ? w.DataGrid.left() + w.DataGrid.width() - w.frameClock.width() - left
                             : w.DataGrid.width() - w.frameClock.width() - 20;
    bottom.setWidth(std::max(0.0, whole(width)));
    const double bottomWidthTwips = bottom.width() * m.tppX;
    // The grey borders keep the same inset on the right as on the left.
    const double chatWidth = std::max(0.0, bottomWidthTwips - 2 * w.ChatSendBgr.left());
    w.ChatSendBgr.setWidth(chatWidth);
    w.MsgBgr.setWidth(chatWidth);
    w.txtChatSend.setWidth(w.ChatSendBgr.width() - 150);
    w.MessageWindow.setWidth(w.MsgBgr.width() - 150);
    placeStudioButtons(w, bottomWidthTwips, m.tppX);
    bottom.setLeft(left);
    // The history ends as far above the bottom as the borders stand in from the left.
    double history = whole(bottom.height() * m.tppY - w.MsgBgr.top() - w.ChatSendBgr.left());
    if (history < 0)
        history = 1;
    w.MsgBgr.setHeight(history);
    if (w.MsgBgr.height() - 90 > 0)
        w.MessageWindow.setHeight(w.MsgBgr.height() - 90);
}

// The room the longest line time needs in the time labels' font, in twips.
QSizeF lineTimeTwips(const forms::Label& time, int fontSize, const Metrics& m) {
    forms::StdFont font = time.font();
    font.size = static_cast<float>(fontSize);
    const QFontMetricsF metrics(forms::toQFont(font));
    // A pixel each side, as a label draws its text.
    return {(metrics.horizontalAdvance(LongestLineTime) + 2) * m.tppX,
            (metrics.height() + 1) * m.tppY};
}

// The height of one line of the label's text, in twips.
double textLineTwips(const forms::Label& label, const Metrics& m) {
    return (QFontMetricsF(forms::toQFont(label.font())).height() + 1) * m.tppY;
}

// The size factor of the line controls: the profile's, made smaller where a
// row is lower than a lamp (the lamps would lie on one another) or where the
// line time needs more room left of the buttons than the factor leaves it.
double lineControlScale(const LayoutState& layout, double rowTwips, double timeWidth,
                        const Metrics& m) {
    const double byRow = (rowTwips - m.tppY) / LampHeight;
    const double byTime = (LampLeft - ButtonGap - SmallestTimeGap - timeWidth) / ButtonWidth;
    return std::max(0.1, std::min({static_cast<double>(layout.LineControlScale), byRow, byTime}));
}

// Slot s placed with its lamps on the k-th visible row (k from 1), its
// controls at size factor f.
void placeLine(ScoraWindow& w, const LayoutState& layout, bool twentyFour, int s, int k,
               double rowTwips, double firstRowTop, double f, QSizeF timeText, const Metrics& m) {
    forms::Image& lamp = w.LEDIcon[s];
    forms::Image& lamp2 = w.LEDIcon2[s];
    lamp.setWidth(LampWidth * f);
    lamp.setHeight(LampHeight * f);
    lamp2.setWidth(LampWidth * f);
    lamp2.setHeight(LampHeight * f);
    forms::Image* buttons[] = {&w.LineButtonCol1[s], &w.LineButtonCol2[s], &w.LineButtonCol3[s],
                               &w.LineButtonCol4[s]};
    forms::Label* numbers[] = {&w.LineNum_1[s], &w.LineNum_2[s], &w.LineNum_3[s], &w.LineNum_4[s]};
    for (forms::Image* button : buttons) {
        button->setWidth(ButtonWidth * f);
        button->setHeight(ButtonHeight * f);
    }
    // A number label covers its button's face, less a margin: a line name
    // longer than a number has the room to be read whole, its font made
    // smaller where it needs (the label fits its caption).
    // Never lower than a line of its own text, however small the buttons.
    // The small buttons of 24 lines need all their room for a name.
    const double clear = twentyFour ? LineNameMargin : LineNameBorderMargin * f;
    for (forms::Label* number : numbers) {
        number->setWidth(std::max(m.tppX, ButtonWidth * f - 2 * clear));
        number->setHeight(std::max(ButtonHeight * f - 2 * clear, textLineTwips(*number, m)));
    }
    forms::Label& time = w.TimeField[s];
    time.setWidth(std::max(TimeWidth * f, timeText.width()));
    time.setHeight(std::max(ButtonHeight * f, timeText.height()));

    const double margin = std::max(0.0, whole((rowTwips - lamp.height()) / 2));
    const double y = (k - 1) * rowTwips + margin + firstRowTop - (twentyFour ? 32 : 2);
    lamp.move(LampLeft, y);
    lamp2.move(SecondLampLeft, y);
    buttons[0]->move(lamp.left() - buttons[0]->width() - ButtonGap, y + 43);
    buttons[1]->move(lamp.left() + lamp.width() + 40, y + 43);
    buttons[2]->move(lamp2.left() - buttons[2]->width() - ButtonGap, y + 43);
    buttons[3]->move(lamp2.left() + lamp2.width() + 40, y + 43);
    // Each label centred on its button from top to bottom.
    for (int c = 0; c < 4; ++c)
        numbers[c]->move(buttons[c]->left() + clear,
                         buttons[c]->top() + (buttons[c]->height() - numbers[c]->height()) / 2);
    const double gap = std::clamp(buttons[0]->left() - time.width(), SmallestTimeGap, TimeGap);
    time.move(buttons[0]->left() - time.width() - gap, buttons[0]->top() + 20);
    time.setFontSize(static_cast<float>(layout.TimeFieldFontSize));
}

bool slotExists(const ScoraWindow& w, int s) {
    return w.LEDIcon.exists(s) && w.LEDIcon2.exists(s) && w.TimeField.exists(s) &&
           w.LineButtonCol1.exists(s) && w.LineButtonCol2.exists(s) && w.LineButtonCol3.exists(s) &&
           w.LineButtonCol4.exists(s) && w.LineNum_1.exists(s) && w.LineNum_2.exists(s) &&
           w.LineNum_3.exists(s) && w.LineNum_4.exists(s);
}

// Returns false when there is no visible line to fit the rows to.
bool placeLines(ScoraWindow& w, const LayoutState& layout, const SessionState& session,
                const Metrics& m, double firstRowTop) {
    const int n = session.LineCount == 0 ? 12 : std::min<int>(session.LineCount, LineSlotCount);
    const int visible = GetVisibleLineCount(layout, session.LineCount);
    if (visible == 0)
        return false;
    const double headerHeight = w.DataGrid.rowHeight(0);
    double rowTwips = whole((w.DataGrid.height() * m.tppY - headerHeight) / visible);
    // The table draws the header and each row in whole pixels inside its
    // border. Rows that round up past the room left would make it scroll, cut
    // the last row and part the lamps from their rows: they share the room in
    // whole pixels instead.
    const double roomPixels = w.DataGrid.height() - 2 * GridBorderPixels -
                              std::nearbyint(headerHeight / m.tppY);
    if (std::nearbyint(rowTwips / m.tppY) * visible > roomPixels)
        rowTwips = std::max(1.0, std::floor(roomPixels / visible)) * m.tppY;
    const QSizeF timeText = lineTimeTwips(w.TimeField[0], layout.TimeFieldFontSize, m);
    const double f = lineControlScale(layout, rowTwips, timeText.width(), m);
    int k = 0;
    for (int i = 1; i <= n; ++i) {
        const int s = i - 1;
        if (layout.LineVisible[static_cast<std::size_t>(s)])
            ++k;
        // A slot without its grid row or its controls (a layout that is being
        // rebuilt) ends the pass: what was placed so far stays.
        if (i >= w.DataGrid.rows() || !slotExists(w, s))
            break;
        w.DataGrid.setRowHeight(i, rowTwips);
        placeLine(w, layout, session.TwentyFourLineMode, s, k, rowTwips, firstRowTop, f, timeText,
                  m);
    }
    return true;
}

// The line board's frame, the hold and drop buttons under it, the logo strip
// and the Next button beside them.
void placeBoardFrames(ScoraWindow& w, bool flipped, const Metrics& m) {
    w.frameLineButtons.setHeight(w.DataGrid.height() + 10);
    // The line is drawn a pixel beyond its ends: it stops that much inside the frame.
    w.lnExtSep.setY1(m.tppY);
    w.lnExtSep.setY2((w.frameLineButtons.height() - 2) * m.tppY);
    w.frameHoldDrop.setTop(w.frameLineButtons.top() + w.frameLineButtons.height());
    // Flipped, the Next button stands at the window's left edge: the hold and
    // drop buttons begin after it.
    const double holdDropLeft = w.frameLineButtons.left() + 48;
    w.frameHoldDrop.setLeft(flipped ? std::max(holdDropLeft, w.frameNextButton.width() + 1)
                                    : holdDropLeft);
    // The logo strip stands at the foot of the window, but never over the
    // hold and drop buttons above it.
    w.frameLogo.setTop(std::max(m.H - w.frameLogo.height() - BottomMarginPixels,
                                w.frameHoldDrop.top() + w.frameHoldDrop.height()));
    w.frameNextButton.setTop(w.frameHoldDrop.top() + 28);
    w.frameNextButton.setLeft(flipped ? 0 : w.frameHoldDrop.left() - 64);
    w.frameClock.setTop(m.H - w.frameClock.height() - BottomMarginPixels);
    if (w.DataGrid.top() + w.DataGrid.height() > w.frameClock.top())
        w.frameClock.setTop(w.DataGrid.top() + w.DataGrid.height());
    w.frameClock.setLeft(flipped ? m.W - w.frameClock.width() - RightMarginPixels : 0);
}

// Each caption above its column's buttons, no wider than the room between
// the columns where small buttons bring them close.
void placeHybridCaptions(ScoraWindow& w, const Metrics& m) {
    forms::Label* captions[] = {&w.lblHybrid1, &w.lblHybrid2, &w.lblHybrid3, &w.lblHybrid4};
    const forms::Image* buttons[] = {&w.LineButtonCol1[0], &w.LineButtonCol2[0],
                                     &w.LineButtonCol3[0], &w.LineButtonCol4[0]};
    const double room = buttons[1]->left() - buttons[0]->left() - m.tppX;
    for (int c = 0; c < 4; ++c) {
        const double width = std::min(ButtonWidth, room);
        captions[c]->setWidth(width);
        captions[c]->move(buttons[c]->left() + (buttons[c]->width() - width) / 2, 120);
    }
    w.frameNextButton.zOrder();
    w.NextButton.zOrder();
    w.StatusIcon.zOrder();
}

} // namespace

double WindowWidthHoldingColumns(const ScoraWindow& w, const LayoutState& layout) {
    double columns = 0;
    for (int col = 0; col < w.DataGrid.cols(); ++col)
        columns += w.DataGrid.colWidth(col);
    const double tpp = forms::Screen::twipsPerPixelX();
    const double gridPixels = std::ceil(columns / tpp) + 2 * GridBorderPixels;
    const double besideGrid = w.frameLineButtons.width() + RightMarginPixels +
                              (layout.FlipControls ? FlippedBoardLeftPixels : 0);
    return (gridPixels + besideGrid) * tpp;
}

void PositionControls(ScoraWindow& w, const LayoutState& layout, const SessionState& session) {
    // Placement never stops the desk: an error leaves what was placed so far.
    try {
        w.DataGrid.setRowHeight(0, HeaderRowTwips);
        const Metrics m{forms::Screen::twipsPerPixelX(), forms::Screen::twipsPerPixelY(),
                        whole(w.width() / forms::Screen::twipsPerPixelX()),
                        whole(w.height() / forms::Screen::twipsPerPixelY())};
        if (w.windowState() == forms::WindowState::Minimized)
            return;
        const double firstRowTop = whole(w.DataGrid.top() * m.tppY + w.DataGrid.rowHeight(0));
        const bool flipped = layout.FlipControls;
        FitPhoneColumn(w);
        placeGridAndBoard(w, flipped, m);
        placeBoardFrames(w, flipped, m);
        placeChat(w, flipped, m);
        if (!placeLines(w, layout, session, m, firstRowTop))
            return;
        placeHybridCaptions(w, m);
    } catch (const forms::RuntimeError&) {
        // Deliberately silent: the next resize places everything afresh.
    }
}
