#include "desk/appearance/ControlPlacement.h"

#include "desk/appearance/ScreenProfile.h"
#include "desk/state/LayoutState.h"
#include "desk/state/SessionState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/RuntimeError.h"
#include "platform/forms/Screen.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double HeaderRowTwips = 400;
constexpr double RightMarginPixels = 20;
constexpr double BottomMarginPixels = 62;
constexpr double FlippedBoardLeftPixels = 6;
constexpr double LampLeft = 1770;
constexpr double SecondLampLeft = 4530;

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
        w.DataGrid.setWidth(m.W - w.frameLineButtons.width() - FlippedBoardLeftPixels);
        w.DataGrid.setLeft(w.frameLineButtons.width() + FlippedBoardLeftPixels);
        w.frameLogo.setLeft((w.DataGrid.left() - w.frameLogo.width()) / 2);
    }
    w.frameLogo.setTop(m.H - w.frameLogo.height() - BottomMarginPixels);
}

void placeChat(ScoraWindow& w, bool flipped, const Metrics& m) {
    forms::Frame& bottom = w.frameCenterBottom;
    bottom.setTop(w.DataGrid.height() + 10);
    bottom.setHeight(std::max(0.0, whole(m.H - w.DataGrid.height() - 70)));
    bottom.setWidth(std::max(0.0, whole(w.DataGrid.width() - w.frameClock.width() - 20)));
    const double bottomWidthTwips = bottom.width() * m.tppX;
    w.ChatSendBgr.setWidth(bottomWidthTwips);
    w.MsgBgr.setWidth(bottomWidthTwips);
    w.txtChatSend.setWidth(w.ChatSendBgr.width() - 150);
    w.MessageWindow.setWidth(w.MsgBgr.width() - 150);
    if (bottomWidthTwips > w.frameCenterButtons.width())
        w.frameCenterButtons.setLeft((bottomWidthTwips - w.frameCenterButtons.width()) / 2);
    bottom.setLeft(flipped ? w.DataGrid.left() : 120);
    double history = whole(bottom.height() * m.tppY - w.frameCenterButtons.height() -
                           w.ChatSendBgr.height() - 20);
    if (history < 0)
        history = 1;
    w.MsgBgr.setHeight(history);
    if (w.MsgBgr.height() - 90 > 0)
        w.MessageWindow.setHeight(w.MsgBgr.height() - 90);
}

// Slot s placed with its lamps on the k-th visible row (k from 1).
void placeLine(ScoraWindow& w, const LayoutState& layout, bool twentyFour, int s, int k,
               double rowTwips, double firstRowTop) {
    const double f = layout.LineControlScale;
    forms::Image& lamp = w.LEDIcon[s];
    forms::Image& lamp2 = w.LEDIcon2[s];
    lamp.setWidth(645 * f);
    lamp.setHeight(465 * f);
    lamp2.setWidth(645 * f);
    lamp2.setHeight(465 * f);
    forms::Image* buttons[] = {&w.LineButtonCol1[s], &w.LineButtonCol2[s], &w.LineButtonCol3[s],
                               &w.LineButtonCol4[s]};
    forms::Label* numbers[] = {&w.LineNum_1[s], &w.LineNum_2[s], &w.LineNum_3[s], &w.LineNum_4[s]};
    for (forms::Image* button : buttons) {
        button->setWidth(900 * f);
        button->setHeight(390 * f);
    }
    for (forms::Label* number : numbers) {
        number->setWidth(675 * f);
        number->setHeight(255 * f);
    }
    forms::Label& time = w.TimeField[s];
    time.setWidth(765 * f);
    time.setHeight(390 * f);

    const double margin = std::max(0.0, whole((rowTwips - lamp.height()) / 2));
    const double y = (k - 1) * rowTwips + margin + firstRowTop - (twentyFour ? 32 : 2);
    lamp.move(LampLeft, y);
    lamp2.move(SecondLampLeft, y);
    buttons[0]->move(lamp.left() - buttons[0]->width() - 30, y + 43);
    buttons[1]->move(lamp.left() + lamp.width() + 40, y + 43);
    buttons[2]->move(lamp2.left() - buttons[2]->width() - 30, y + 43);
    buttons[3]->move(lamp2.left() + lamp2.width() + 40, y + 43);
    for (int c = 0; c < 4; ++c)
        numbers[c]->move(buttons[c]->left() + 120, buttons[c]->top() + 60);
    time.move(buttons[0]->left() - time.width() - 60, buttons[0]->top() + 20);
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
    const double rowTwips = whole((w.DataGrid.height() * m.tppY - headerHeight) / visible);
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
        placeLine(w, layout, session.TwentyFourLineMode, s, k, rowTwips, firstRowTop);
    }
    return true;
}

void placeBoardFrames(ScoraWindow& w, bool flipped, const Metrics& m) {
    w.frameLineButtons.setHeight(w.DataGrid.height() + 10);
    w.lnExtSep.setY1(0);
    w.lnExtSep.setY2(w.frameLineButtons.height() * m.tppY);
    w.frameHoldDrop.setTop(w.frameLineButtons.top() + w.frameLineButtons.height());
    w.frameHoldDrop.setLeft(w.frameLineButtons.left() + 48);
    w.frameNextButton.setTop(w.frameHoldDrop.top() + 28);
    w.frameNextButton.setLeft(flipped ? 0 : w.frameHoldDrop.left() - 64);
    w.frameClock.setTop(m.H - w.frameClock.height() - BottomMarginPixels);
    if (w.DataGrid.top() + w.DataGrid.height() > w.frameClock.top())
        w.frameClock.setTop(w.DataGrid.top() + w.DataGrid.height());
    w.frameClock.setLeft(flipped ? m.W - w.frameClock.width() - RightMarginPixels : 0);
    w.lblHybrid1.setLeft(w.LineButtonCol1[0].left());
    w.lblHybrid2.setLeft(w.LineButtonCol2[0].left());
    w.lblHybrid3.setLeft(w.LineButtonCol3[0].left());
    w.lblHybrid4.setLeft(w.LineButtonCol4[0].left());
    for (forms::Label* caption : {&w.lblHybrid1, &w.lblHybrid2, &w.lblHybrid3, &w.lblHybrid4})
        caption->setTop(120);
    w.frameNextButton.zOrder();
    w.NextButton.zOrder();
    w.StatusIcon.zOrder();
}

} // namespace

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
        placeGridAndBoard(w, flipped, m);
        placeChat(w, flipped, m);
        if (!placeLines(w, layout, session, m, firstRowTop))
            return;
        placeBoardFrames(w, flipped, m);
    } catch (const forms::RuntimeError&) {
        // Deliberately silent: the next resize places everything afresh.
    }
}
