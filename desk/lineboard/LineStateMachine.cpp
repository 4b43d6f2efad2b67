/*
 * Turns the server's line reports into table entries and screen changes. SendLineState finds the
 * slot, builds a Report that captures the slot's previous state, and lets actOnState carry out the
 * transition; after that the server's elapsed seconds correct the start time and the Dial button
 * is judged anew over the slots. SendRingLine is the separate path for a new call and also empties
 * the previous caller's fields. ForgetCallsFromSlot resets table entries only and leaves the
 * window alone. All of them share the LineBoardState tables and the caller records.
 */
#include "desk/lineboard/LineStateMachine.h"

#include "desk/appearance/LineStyleProperties.h"
#include "desk/callerdata/CallerGridFields.h"
#include "desk/callerdata/StampLineTime.h"
#include "desk/lineboard/LineBoardContext.h"
#include "desk/lineboard/LineModel.h"
#include "desk/lineboard/LinePeriods.h"
#include "desk/lineboard/LinkStatus.h"
#include "desk/logging/objSysLogger.h"
#include "desk/state/DeskState.h"
#include "desk/timeofday/TimeOfDay.h"
#include "desk/window/DesignPicture.h"
#include "desk/window/ScoraWindow.h"

#include <algorithm>

namespace {

// Status colours painted over a row's own background; they stay until a later report repaints the
// row.
constexpr forms::OleColor ReadyNextRowColor = forms::RGB(0, 255, 0);
constexpr forms::OleColor OnAirRowColor = forms::RGB(255, 0, 0);
const QString NameColumnKey = QStringLiteral("NameField");

// Focus modes of FocusOnCell: the talent's desk on air, the producer's at a station.
constexpr std::int32_t TalentOnly = 1;
constexpr std::int32_t ProducerOnly = 2;
// Slots 12 to 23 are the lines of hybrid columns 2 and 3 on four hybrids.
constexpr int DesignedLineCount = 12;

// These are the states for which actOnState opens a hold period, so a call that leaves one of them
// for a station, or for Elsewhere, has a period to close.
bool isHoldLike(LineState state) {
    return state == LineState::Hold || state == LineState::ReadyHold ||
           state == LineState::ReadyNext;
}

// A call is at a station of the studio: the Dial button can dial on it.
bool isAtStation(LineState state) {
    switch (state) {
    case LineState::OnAir:
    case LineState::OnAirLocked:
    case LineState::Handset:
    case LineState::HandsetLocked:
    case LineState::Speaker:
    case LineState::SpeakerLocked:
        return true;
    // Ringing and held calls end up here, as does a code that is no state of the model.
    default:
        return false;
    }
}

// One accepted report: its slot, line and column, and the state the slot had.
class Report {
public:
    Report(LineBoardContext& board, int slot, std::int32_t column, std::int32_t code)
        : m_board(board)
        , m_slot(slot)
        , m_line(slot >= 12 && column >= 2 ? slot - 12 : slot)
        , m_column(column)
        , m_code(code)
        , m_prior(lines().LineStates[index()]) {}

    LineState prior() const { return m_prior; }

    // Writes the state table only; prior() keeps answering with the old state afterwards. The
    // private overload without an argument is something else, the slot's caller record.
    void record(LineState state) { lines().LineStates[index()] = state; }
    void restartStateTime() { StampLineTime(lines(), m_slot); }
    void clearStateTime() { stateTime().clear(); }
    bool stateTimeEmpty() { return stateTime().isEmpty(); }
    void openHold() { openHoldPeriod(lines(), m_slot); }
    void closeHold() { closeHoldPeriod(lines(), m_slot); }
    void openOnAir() { openOnAirPeriod(lines(), m_slot); }
    void closeOnAir() { closeOnAirPeriod(lines(), m_slot); }
    void closeEveryOpenPeriod() { closeEveryPeriod(lines(), m_slot); }
    void received() { record().TimeReceived = NowTimeOfDayText(); }
    void answered() { record().TimeAnswered = NowTimeOfDayText(); }

    void focusName(std::int32_t mode) {
        m_board.fields.FocusOnCell(m_board.window, m_line, NameColumnKey, mode);
    }
    void switchOn(forms::Timer& timer) { timer.setEnabled(true); }

    // The lamp of the report's column pair shows the state's picture.
    void showLamp() {
        // The raw code and column choose the picture. When there is none for them, the lamp keeps
        // what it shows.
        const auto name = LampPictureName(m_code, m_column);
        if (!name)
            return;
        // Both lamp arrays are indexed by line, not by slot, because each column pair has an array
        // of its own.
        auto& lamps = m_column >= 2 ? m_board.window.LEDIcon2 : m_board.window.LEDIcon;
        if (!lamps.exists(m_line))
            return;
        showPictureFile(lamps[m_line], LampPicturePath(m_board.state.layout, *name));
    }

    void paintRow(forms::OleColor color) {
        if (!m_board.state.layout.LineColorsOn)
            return;
        if (m_line + 1 >= m_board.window.DataGrid.rows())
            return;
        m_board.lineStyles.setLineBackColor(m_line, color);
    }
    void paintOwnColor() {
        paintRow(m_board.state.layout.LineStyles[static_cast<std::size_t>(m_line)].BackColor);
    }
    // On four hybrids every report on one column pair is followed by one on
    // the other, which says Elsewhere while the call is live on the first:
    // the row keeps the status colour the live pair gave it.
    bool statusColouredOnOtherPair() {
        // Without four hybrids a slot has no partner on another pair, and the slot arithmetic
        // below would point at an unrelated line.
        if (!m_board.state.layout.FourHybridMode)
            return false;
        // The same line on the other pair lies 12 slots away: slot 5 pairs with 17, and 17 with 5.
        const int other =
            m_slot < DesignedLineCount ? m_slot + DesignedLineCount : m_slot - DesignedLineCount;
        const LineState state = lines().LineStates[static_cast<std::size_t>(other)];
        // OnAir and ReadyNext are the two states for which actOnState paints a status colour.
        return state == LineState::OnAir || state == LineState::ReadyNext;
    }

    void dropLine() { m_board.callerData.SendDropLine(0, QString(), m_line); }

    LineBoardContext& board() { return m_board; }
    int slot() const { return m_slot; }

private:
    std::size_t index() const { return static_cast<std::size_t>(m_slot); }
    LineBoardState& lines() { return m_board.state.lineBoard; }
    QString& stateTime() { return lines().LineStateTimes[index()]; }
    CallerRecord& record() { return m_board.state.callerData.CallerRecords[index()]; }

    LineBoardContext& m_board;
    int m_slot;
    std::int32_t m_line;
    std::int32_t m_column;
    std::int32_t m_code;
    LineState m_prior;
};

// Carries out the transition from the slot's previous state to the reported one. The previous
// state is fixed for the whole call, so tests made after record() still see it. A case that clears
// the state time without stamping it again leaves the state untimed, and rebuildStartFromElapsed
// then ignores the elapsed seconds.
void actOnState(Report& r, LineState state) {
    ScoraWindow& w = r.board().window;
    const LineState prior = r.prior();
    switch (state) {
    case LineState::Invalid:
        r.showLamp();
        // Stored as Idle, so this report leaves no Invalid in the table for a later one to find as
        // its previous state.
        r.record(LineState::Idle);
        r.paintOwnColor();
        return;
    case LineState::Idle:
        // Whatever state the call ended in (held, locked, moved to the other
        // hybrid pair), its last periods count.
        r.closeEveryOpenPeriod();
        r.record(LineState::Idle);
        r.clearStateTime();
        r.dropLine();
        r.showLamp();
        r.paintOwnColor();
        return;
    case LineState::Ringing:
        // Ringing, Hold and ReadyNext switch on a timer at the point where the steady states call
        // showLamp.
        r.switchOn(w.RingTimer);
        r.record(state);
        r.restartStateTime();
        return;
    case LineState::Hold:
        r.switchOn(w.HoldTimer);
        if (prior == LineState::OnAir)
            r.closeOnAir();
        r.record(state);
        r.restartStateTime();
        r.openHold();
        r.paintOwnColor();
        return;
    case LineState::ReadyHold:
        // A call that comes from ReadyNext keeps its running state time. From any other state the
        // time is emptied here, which makes the test after record() stamp a new one.
        if (prior != LineState::ReadyNext)
            r.clearStateTime();
        r.showLamp();
        r.record(state);
        if (r.stateTimeEmpty())
            r.restartStateTime();
        r.openHold();
        r.paintOwnColor();
        return;
    case LineState::ReadyNext:
        // The counterpart of the ReadyHold case: a change between the two ready states does not
        // restart the state time.
        if (prior != LineState::ReadyHold)
            r.clearStateTime();
        r.switchOn(w.NextTimer);
        r.record(state);
        if (r.stateTimeEmpty())
            r.restartStateTime();
        r.openHold();
        r.paintRow(ReadyNextRowColor);
        return;
    case LineState::OnAir:
        r.focusName(TalentOnly);
        r.showLamp();
        // The hold period has to be closed here, or the time on air would later be counted as hold
        // as well.
        if (isHoldLike(prior)) {
            r.closeHold();
            r.clearStateTime();
        }
        // A repeated OnAir report, or one that follows OnAirLocked, continues the period already
        // running. Opening it again would overwrite its start and lose the seconds since then.
        if (prior != LineState::OnAir && prior != LineState::OnAirLocked) {
            r.restartStateTime();
            r.openOnAir();
        }
        if (prior == LineState::Ringing)
            r.answered();
        // A call that goes on air straight from Idle was not recorded as ringing, so this is the
        // first moment that can serve as its time of receipt.
        if (prior == LineState::Idle)
            r.received();
        r.record(state);
        // Covers a slot that already counted as on air but has no start text: the state time and
        // the on-air period both begin now.
        if (r.stateTimeEmpty()) {
            r.restartStateTime();
            r.openOnAir();
        }
        r.paintRow(OnAirRowColor);
        return;
    // Locking changes the lamp and the recorded state. The start time, the open periods and the
    // row colour carry over from the state before.
    case LineState::OnAirLocked:
    case LineState::HandsetLocked:
    case LineState::SpeakerLocked:
        r.showLamp();
        r.record(state);
        return;
    case LineState::Handset:
    case LineState::Speaker:
        r.focusName(ProducerOnly);
        r.showLamp();
        // An answered call keeps the start it got when it began to ring, unless the server's
        // elapsed seconds replace it. A Handset report after a state not named in this chain,
        // HandsetLocked for example, likewise keeps its running time.
        if (prior == LineState::Ringing) {
            r.answered();
        } else if (isHoldLike(prior)) {
            r.closeHold();
            r.restartStateTime();
        } else if (prior == LineState::OnAir) {
            // Leaving the air for a station ends the on-air period, and the station time starts
            // from zero.
            r.closeOnAir();
            r.restartStateTime();
        } else if (prior == LineState::Idle) {
            r.restartStateTime();
            r.received();
        } else if (state == LineState::Speaker) {
            // A speaker takes over from any other state with a time of its own.
            r.restartStateTime();
        }
        r.record(state);
        r.paintOwnColor();
        return;
    case LineState::Elsewhere:
        r.clearStateTime();
        if (isHoldLike(prior))
            r.closeHold();
        if (prior == LineState::Ringing)
            r.answered();
        r.showLamp();
        r.record(state);
        if (!r.statusColouredOnOtherPair())
            r.paintOwnColor();
        return;
    case LineState::BusyAll:
        r.clearStateTime();
        r.showLamp();
        r.record(state);
        if (!r.statusColouredOnOtherPair())
            r.paintOwnColor();
        return;
    case LineState::SharedUnavailable:
        r.clearStateTime();
        r.showLamp();
        r.record(state);
        return;
    // Known states that this desk does not act on: lamp, recorded state and row stay as they were.
    case LineState::Reserved:
    case LineState::TalentHold:
    case LineState::NoInit:
        return;
    }
    // Any other code is no state of the model: nothing changes.
}

// The server's count of the state's seconds overrides the desk's own stamp.
void rebuildStartFromElapsed(LineBoardState& lineBoard, int slot, std::int32_t elapsed) {
    const auto s = static_cast<std::size_t>(slot);
    // An empty start marks a state that is not timed, and a count of zero or less says nothing
    // about its beginning; in both cases the tables stay as they are.
    if (lineBoard.LineStateTimes[s].isEmpty() || elapsed <= 0)
        return;
    const int now = SecondsOfDay(NowTimeOfDayText()).value_or(0);
    // An elapsed time of a day or more began on an earlier day at this time of day.
    int start = now - elapsed % SecondsPerDay;
    // A start before midnight comes out negative. At 00:00:10 with 30 seconds elapsed, 10 - 30 =
    // -20 becomes 86380, which is 23:59:40.
    if (start < 0)
        start += SecondsPerDay;
    // The three numbers and the text describe the same start, so they have to be changed together.
    lineBoard.LineTimeHours[s] = start / 3600;
    lineBoard.LineTimeMinutes[s] = start / 60 % 60;
    lineBoard.LineTimeSeconds[s] = start % 60;
    lineBoard.LineStateTimes[s] = TimeOfDayText(static_cast<long long>(start));
}

// The button is disabled first, so each early return leaves it off. The whole table is searched
// because a call on another line may still be at a station after this one has left; the first one
// found is enough.
void updateDialButton(LineBoardContext& board) {
    ScoraWindow& w = board.window;
    w.DialButton.setEnabled(false);
    // A passive desk dials nothing, whatever its locks allow.
    const SessionState& session = board.state.session;
    if (!session.DialAllowed || !session.CallControlsAllowed)
        return;
    for (const LineState state : board.state.lineBoard.LineStates) {
        if (isAtStation(state)) {
            w.DialButton.setEnabled(true);
            return;
        }
    }
}

void clearRingingLineFields(LineBoardContext& board, std::int32_t line) {
    board.fields.setFldName(line, {});
    board.fields.setFldComments(line, {});
    // The popup holds a copy of one line's comments. If that is the ringing line, its text must go
    // too, or the previous caller's comments would stay on view.
    if (board.state.callerData.PopupLine == line) {
        board.window.PopUpText.setText({});
        if (board.window.PopUpText.isVisible())
            board.callerData.CloseCommentPopup();
    }
    board.fields.setFldLocation(line, {});
    board.fields.setFldPhoneNo(line, {});
}

} // namespace

void SendLineState(LineBoardContext& board, std::int32_t nSession, std::int32_t nLine,
                   std::int32_t nColumn, std::int32_t nLineState, std::int32_t lElapsedTimeSec) {
    objSysLogger().QuickLog_ReceivedFromDll(
        QStringLiteral("Line State - Session=%1,Line=%2,Column=%3,State=%4,Time=%5")
            .arg(nSession)
            .arg(nLine)
            .arg(nColumn)
            .arg(GetLineStateString(nLineState))
            .arg(lElapsedTimeSec));
    // Any report proves that the server is reachable, so the link is shown as up before the slot
    // is checked, even for a report that is then dropped.
    ShowLinkUp(board.window, board.state.session.ServerAddress);
    const auto slot = ReportedSlot(nLine, nColumn, board.state.session.LineCount,
                                   board.state.layout.FourHybridMode);
    if (!slot)
        return;
    Report report(board, *slot, nColumn, nLineState);
    actOnState(report, static_cast<LineState>(nLineState));
    // Must follow actOnState, which decides whether the state is timed and would otherwise stamp
    // over the server's start.
    rebuildStartFromElapsed(board.state.lineBoard, *slot, lElapsedTimeSec);
    // Reads the state table, so the new state has to be recorded by now.
    updateDialButton(board);
}

void SendRingLine(LineBoardContext& board, std::int32_t nSession, const QString& strCallerId,
                  std::int32_t nLine) {
    // The caller id goes in as it came: a text, never a pattern to fill.
    objSysLogger().QuickLog_ReceivedFromDll(QStringLiteral("Ring Line - Session=") +
                                            QString::number(nSession) +
                                            QStringLiteral(",CallerID=") + strCallerId +
                                            QStringLiteral(",Line=") + QString::number(nLine));
    DeskState& state = board.state;
    if (!IsLineOfShow(nLine, state.session.LineCount))
        return;
    // The result is used without a test of its own, so the line check above has to stay in front
    // of it.
    const int callSlot =
        *CallSlotOfLine(nLine, state.session.LineCount, state.layout.FourHybridMode,
                        state.callerData.CallerRecords);
    const auto line = static_cast<std::size_t>(nLine);

    // The new call's state goes to the line's own slot, whichever slot its caller data uses.
    LineBoardState& lines = state.lineBoard;
    lines.LineStateTimes[line].clear();
    board.window.RingTimer.setEnabled(true);
    lines.LineStates[line] = LineState::Ringing;
    StampLineTime(lines, nLine);
    state.callerData.CallerRecords[line].TimeReceived = NowTimeOfDayText();
    lines.LineDirection[line] = QStringLiteral("In");

    forms::FlexGrid& grid = board.window.DataGrid;
    // An editor open on the ringing row is ended before the fields are emptied, so that it does
    // not outlast the previous caller's text.
    if (grid.row() == nLine + 1)
        grid.finishEditing(true);

    // The caller's texts are emptied in the slot that holds the line's caller data, which need not
    // be the slot stamped above.
    CallerRecord& call = state.callerData.CallerRecords[static_cast<std::size_t>(callSlot)];
    call.Name.clear();
    call.Location.clear();
    call.Comments.clear();
    call.Phone.clear();
    clearRingingLineFields(board, nLine);
    if (strCallerId.isEmpty()) {
        // The word is for the grid; call.Phone is not assigned on this path.
        board.fields.setFldPhoneNo(nLine, QStringLiteral("unknown"));
        return;
    }
    board.fields.setFldPhoneNo(nLine, strCallerId);
    call.Phone = strCallerId;
}

void ForgetCallsFromSlot(DeskState& state, int firstSlot) {
    LineBoardState& lines = state.lineBoard;
    // A negative first slot counts as 0, and one past the last slot clears nothing. With 12, slots
    // 12 to 23 are reset.
    for (int slot = std::max(firstSlot, 0); slot < LineSlotCount; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        lines.LineStates[s] = LineState::Idle;
        lines.LineStateTimes[s].clear();
        // The starts are emptied rather than closed, so an open period is discarded instead of
        // counted.
        lines.HoldStart[s].clear();
        lines.OnAirStart[s].clear();
        // The counters accumulate, so a later call on this slot would inherit any seconds left
        // here.
        lines.HoldSeconds[s] = 0;
        lines.OnAirSeconds[s] = 0;
        lines.LineDirection[s].clear();
        state.callerData.CallerRecords[s] = CallerRecord{};
    }
}
