#include "desk/callerdata/CallClose.h"

#include "desk/appearance/LineStyleProperties.h"
#include "desk/callerdata/CallerDataViewer.h"
#include "desk/callerdata/CallerGridFields.h"
#include "desk/callerdata/CallerLogRow.h"
#include "desk/lineboard/LineBoardContext.h"
#include "desk/lineboard/LineModel.h"
#include "desk/lineboard/LinePeriods.h"
#include "desk/lineboard/LinkStatus.h"
#include "desk/logging/objSysLogger.h"
#include "desk/state/DeskState.h"
#include "desk/timeofday/TimeOfDay.h"
#include "desk/window/DesignPicture.h"
#include "desk/window/ScoraWindow.h"

#include "platform/dao/Recordset.h"
#include "platform/forms/DeskClock.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RuntimeError.h"

#include <memory>
#include <optional>

namespace {

// Calls that are not incoming are logged only from this many seconds on.
constexpr int ShortestLoggedCall = 15;
const QString Incoming = QStringLiteral("In");
const QString Outgoing = QStringLiteral("Out");
const QString NoTime = QStringLiteral("00:00:00");

// What ended the call: the server's drop, or the link that went with it.
enum class CallEnd { Dropped, LinkLost };

class CallClose {
public:
    CallClose(LineBoardContext& board, CallerDataViewer& viewer, std::int32_t line, int slot,
              CallEnd end = CallEnd::Dropped)
        : m_board(board)
        , m_viewer(viewer)
        , m_line(line)
        , m_slot(slot)
        , m_end(end) {}

    void run() {
        // Whatever state the call ended in, its open periods count; none stays
        // open to add to the next call's counters.
        closeEveryPeriod(lines(), m_slot);
        showLineIdle();
        nameUnscreenedCaller();
        std::optional<forms::RuntimeError> failure;
        if (isCallerLoggingOn() && isCallToLog())
            failure = writeRow();
        clearCall();
        clearLine();
        if (failure)
            stopCallerLogging(*failure);
    }

private:
    DeskState& state() { return m_board.state; }
    LineBoardState& lines() { return state().lineBoard; }
    CallerRecord& call() { return state().callerData.CallerRecords[slot()]; }
    std::size_t slot() const { return static_cast<std::size_t>(m_slot); }
    std::size_t line() const { return static_cast<std::size_t>(m_line); }
    CallerGridFields& fields() { return m_board.fields; }

    // The lamp, state and state time of the line itself, whichever slot holds the call.
    void showLineIdle() {
        ScoraWindow& w = m_board.window;
        const LayoutState& layout = state().layout;
        if (w.LEDIcon.exists(m_line))
            showPictureFile(w.LEDIcon[m_line],
                            LampPicturePath(layout, QStringLiteral("available.bmp")));
        lines().LineStates[line()] = LineState::Idle;
        lines().LineStateTimes[line()].clear();
        if (layout.LineColorsOn && m_line + 1 < w.DataGrid.rows())
            m_board.lineStyles.setLineBackColor(m_line, layout.LineStyles[line()].BackColor);
    }

    // A caller with a number but no name is logged under a name; the cell is
    // cleared with the others afterwards.
    void nameUnscreenedCaller() {
        if (!TrimBlanks(fields().fldPhoneNo(m_line)).isEmpty() &&
            TrimBlanks(fields().fldName(m_line)).isEmpty())
            fields().setFldName(m_line, QStringLiteral("Unscreened Caller"));
    }

    bool isCallerLoggingOn() {
        return m_board.window.mnuLogEnable.isChecked() &&
               !state().callerData.CallerLogPath.isEmpty();
    }

    // The seconds from the call's receipt to now, across midnight if it began the day before.
    int span() { return SecondsFromTo(call().TimeReceived, NowTimeOfDayText()).value_or(0); }

    // A call is recorded on the slot, and it is incoming or long enough; a
    // call the link took is logged whatever it was, as it may hold what was
    // typed for it.
    bool isCallToLog() {
        if (call().TimeReceived.isEmpty())
            return false;
        return m_end == CallEnd::LinkLost || lines().LineDirection[slot()] == Incoming ||
               span() >= ShortestLoggedCall;
    }

    CallerLogRow row() {
        CallerRecord& record = call();
        QString& direction = lines().LineDirection[slot()];
        record.TotalElapsed = DurationText(span());
        record.TimeOnHold = DurationText(lines().HoldSeconds[slot()]);
        record.TimeOnAir = DurationText(lines().OnAirSeconds[slot()]);
        if (record.TimeAnswered.isEmpty()) {
            record.TimeAnswered = NoTime;
            // A call never taken and without a direction was placed from here.
            if (direction.isEmpty())
                direction = Outgoing;
        }
        CallerLogRow row;
        row.lineNumber = m_line + 1;
        row.callerName = CallerLogText(fields().fldName(m_line));
        row.callerLocation = CallerLogText(fields().fldLocation(m_line));
        row.callerComments = CallerLogText(fields().fldComments(m_line));
        row.phoneNumber = CallerLogText(fields().fldPhoneNo(m_line));
        row.date = forms::deskClock().now().date();
        row.timeReceived = record.TimeReceived;
        row.timeAnswered = record.TimeAnswered;
        row.timeOnHold = record.TimeOnHold;
        row.timeOnAir = record.TimeOnAir;
        row.totalElapsed = record.TotalElapsed;
        row.direction = direction.isEmpty() ? QStringLiteral("unknown") : direction;
        return row;
    }

    // The row goes into whatever file the viewer's data control is bound to;
    // referring to the viewer loads it, bound to the caller-log file.
    std::optional<forms::RuntimeError> writeRow() {
        const CallerLogRow values = row();
        std::shared_ptr<dao::Recordset> recordset;
        try {
            forms::DataControl& data = m_viewer.Data1;
            // A viewer that could not open its file tries once more, so the
            // file's own error is the one reported.
            if (!data.hasRecordset())
                data.refresh();
            recordset = data.recordset();
            AddCallerLogRow(*recordset, values);
            return std::nullopt;
        } catch (const forms::RuntimeError& error) {
            abandonPendingRow(recordset.get());
            return error;
        }
    }

    static void abandonPendingRow(dao::Recordset* recordset) {
        if (!recordset || recordset->editMode() == dao::EditMode::None)
            return;
        try {
            recordset->cancelUpdate();
        } catch (const forms::RuntimeError&) {
            // A recordset that cannot even cancel has nothing pending worth keeping.
        }
    }

    // Nothing of the call stays on its slot, row or not.
    void clearCall() {
        CallerRecord& record = call();
        record.TotalElapsed.clear();
        record.TimeAnswered.clear();
        record.TimeOnAir.clear();
        record.TimeOnHold.clear();
        record.TimeReceived.clear();
        lines().HoldSeconds[slot()] = 0;
        lines().OnAirSeconds[slot()] = 0;
        record.Name.clear();
        record.Location.clear();
        record.Comments.clear();
        record.Phone.clear();
    }

    void clearLine() {
        ScoraWindow& w = m_board.window;
        if (w.DataGrid.row() == m_line + 1)
            w.DataGrid.finishEditing(true);
        fields().setFldName(m_line, {});
        fields().setFldLocation(m_line, {});
        fields().setFldComments(m_line, {});
        if (state().callerData.PopupLine == m_line) {
            w.PopUpText.setText({});
            if (w.PopUpText.isVisible())
                m_board.callerData.CloseCommentPopup();
        }
        fields().setFldPhoneNo(m_line, {});
        lines().LineDirection[slot()].clear();
    }

    void stopCallerLogging(const forms::RuntimeError& error) {
        m_board.window.mnuLogEnable.setChecked(false);
        state().callerData.LogEnabled = false;
        forms::MsgBox(ScoraWindow::tr("The call could not be written to the caller log \"%1\": "
                                      "%2 - %3  Caller logging is switched off.")
                          .arg(m_viewer.Data1.databaseName(), QString::number(error.number()),
                               error.description()),
                      forms::MsgBoxButtons::OkOnly, forms::MsgBoxIcon::Critical,
                      ScoraWindow::tr("Caller Logging Error"));
    }

    LineBoardContext& m_board;
    CallerDataViewer& m_viewer;
    std::int32_t m_line;
    int m_slot;
    CallEnd m_end;
};

} // namespace

void SendDropLine(LineBoardContext& board, CallerDataViewer& viewer, std::int32_t nSession,
                  const QString& strCallerId, std::int32_t nLine) {
    // The caller id goes in as it came: a text, never a pattern to fill.
    objSysLogger().QuickLog_ReceivedFromDll(QStringLiteral("Drop Line - Session=") +
                                            QString::number(nSession) +
                                            QStringLiteral(",CallerID=") + strCallerId +
                                            QStringLiteral(",Line=") + QString::number(nLine));
    DeskState& state = board.state;
    ShowLinkUp(board.window, state.session.ServerAddress);
    if (!IsLineOfShow(nLine, state.session.LineCount))
        return;
    const int slot = *CallSlotOfLine(nLine, state.session.LineCount, state.layout.FourHybridMode,
                                     state.callerData.CallerRecords);
    CallClose(board, viewer, nLine, slot).run();
}

void LogCallsCutOffByLinkLoss(LineBoardContext& board, CallerDataViewer& viewer) {
    const DeskState& state = board.state;
    for (std::int32_t line = 0; IsLineOfShow(line, state.session.LineCount); ++line) {
        // A line of a four-hybrid show may hold a call on each pair of columns:
        // the second pair's first, as a drop would pick it.
        for (int call = 0; call < 2; ++call) {
            const int slot =
                *CallSlotOfLine(line, state.session.LineCount, state.layout.FourHybridMode,
                                state.callerData.CallerRecords);
            if (state.callerData.CallerRecords[static_cast<std::size_t>(slot)]
                    .TimeReceived.isEmpty())
                break;
            CallClose(board, viewer, line, slot, CallEnd::LinkLost).run();
        }
    }
}
