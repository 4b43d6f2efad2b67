#include "desk/session/Heartbeat.h"

#include "desk/lineboard/BoardWithoutCalls.h"
#include "desk/session/ConnectionStates.h"
#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/session/LinkLoss.h"
#include "desk/session/RememberedShow.h"
#include "desk/session/ScoraLink.h"
#include "desk/session/ShowJoining.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/MsgBox.h"
#include "platform/forms/RuntimeError.h"

namespace {

void sendProbe(DeskContext& desk) {
    SessionState& session = desk.state.session;
    session.HostProbeDone = false;
    session.HostStillListed = false;
    session.HeartbeatMisses = 0;
    session.HeartbeatCounter += 1;
    session.HeartbeatEventsHeard = desk.link.eventsHeard();
    session.HeartbeatProbeSent = StartAnswerClock(desk);
    desk.link.EnumerateHostsForShow(QStringLiteral("EnumerateHostsForShow - Show=") +
                                        session.CurrentShowName,
                                    session.CurrentShowName);
}

// The joined show's host has gone from the server: the session is dropped with
// its calls and the road back to the same show, host and station taken, which
// restarts the heartbeat once it has attached again.
void reconnect(DeskContext& desk) {
    SessionState& session = desk.state.session;
    desk.link.Disconnect(QStringLiteral("Disconnect"));
    desk.services.LogCallsCutOffByLinkLoss();
    ResetToDisconnected(desk);
    ShowBoardWithoutCalls(desk.window, desk.state);
    if (session.TwentyFourLineMode) {
        desk.services.RestoreTwelveLineLayout();
        session.TwentyFourLineMode = false;
    }
    ShowNotConnectedCaption(desk.window);
    StopHeartbeat(desk);
    session.Reconnecting = true;
    ConnectToPrevShow(desk, true);
}

void tick(DeskContext& desk) {
    SessionState& session = desk.state.session;
    if (session.HeartbeatCounter <= 0)
        return sendProbe(desk);
    const bool done = session.HostProbeDone;
    const bool listed = session.HostStillListed;
    if (done && !listed) {
        // At least: a retry count lowered below the count already reached, or
        // one of 0, still ends in a reconnect.
        if (session.HeartbeatCounter >= session.HeartbeatRetries)
            return reconnect(desk);
        session.HeartbeatCounter += 1;
        return;
    }
    if (done && listed) {
        session.HeartbeatCounter = 0;
        return sendProbe(desk);
    }
    // A busy server's answer may come late, but not for ever.
    if (AnswerAgeMs(desk, session.HeartbeatProbeSent) >= UnansweredRequestLimit(session).count())
        return GiveLinkUp(desk);
    if (listed)
        return; // the host came, the end of the list not yet
    // A link still delivering events is alive and its answer only late: a
    // miss is a whole tick in which nothing at all came from the server.
    if (ServerMayHaveSpokenSince(desk, session.HeartbeatEventsHeard)) {
        session.HeartbeatEventsHeard = desk.link.eventsHeard();
        session.HeartbeatMisses = 0;
        return;
    }
    session.HeartbeatMisses += 1;
    if (session.HeartbeatMisses >= SilentTicksBeforeLinkDown(session))
        GiveLinkUp(desk);
}

} // namespace

void HeartBeatTimer_Timer(DeskContext& desk) {
    // A tick behind a box of a link-control event would probe, or take the road
    // back, inside that event, where no answer can come: it waits for the next.
    if (desk.link.afterEvents().isHandlingEvent())
        return;
    try {
        tick(desk);
    } catch (const forms::RuntimeError& error) {
        if (error.number() == LinkRefused)
            GiveLinkUp(desk);
        // Any other error deliberately ends the tick and nothing more.
    }
}

void StopHeartbeat(DeskContext& desk) {
    SessionState& session = desk.state.session;
    session.HeartbeatCounter = 0;
    session.HeartbeatMisses = 0;
    desk.window.HeartBeatTimer.setEnabled(false);
}

void ArmStationLossWatch(DeskContext& desk) {
    desk.window.HB_Disconnect_Timer.setEnabled(true);
}

void HB_Disconnect_Timer_Timer(DeskContext& desk) {
    SessionState& session = desk.state.session;
    const int station = session.SelectedDirector;
    if (station >= 0 && station < DirectorListSize) {
        const QString name = session.DirectorList[static_cast<std::size_t>(station)].DirectorName;
        forms::MsgBox(
            ScoraWindow::tr("The connection to the Helmboard %1 has been lost!").arg(name) +
                QLatin1Char('\r') + ScoraWindow::tr("Callwright is changing to Passive Mode."),
            forms::MsgBoxButtons::OkOnly, forms::MsgBoxIcon::None, QString(),
            forms::MsgBoxModality::System);
        RunSessionCommand(desk, {&mnuNoDirector_Click, NoDirectorPassive});
    }
    desk.window.HB_Disconnect_Timer.setEnabled(false);
}
