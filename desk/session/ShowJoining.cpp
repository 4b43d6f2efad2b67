/*
 * Carries out the screener's choice of show and station as request, wait and update: the reply
 * flags are cleared, the request is sent, WaitForReply pumps messages until a handler sets the
 * flag, and the desk changes after a good reply. Joining or switching a show goes on to list the
 * stations and attach in Passive Mode through mnuNoDirector_Click. Station attaches share
 * requestAttach, which numbers them because another one can start during the wait. Since other
 * handlers run while a function waits, the session state may differ afterwards.
 */
#include "desk/session/ShowJoining.h"

#include "desk/lineboard/LinkStatus.h"
#include "desk/session/ConnectionStates.h"
#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/session/MenuList.h"
#include "desk/session/RegSetInit.h"
#include "desk/session/ScoraLink.h"
#include "desk/session/SessionDialogs.h"
#include "desk/session/SessionReplies.h"
#include "desk/session/SettingsStore.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/MessagePump.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RuntimeError.h"

#include <algorithm>

namespace {

bool validShowIndex(std::int32_t index) {
    return index >= 0 && index < ShowListSize;
}

// Goes from a menu position to a ShowList entry through ShowMenuMap, checking both ranges; null
// when either fails. The pointer leads into the session's own list, so copy what is needed before
// anything pumps messages.
const ShowEntry* menuShow(const SessionState& session, std::int32_t item) {
    if (item < 0 || item >= session.ShowMenuCount)
        return nullptr;
    const std::int32_t index = session.ShowMenuMap[static_cast<std::size_t>(item)];
    return validShowIndex(index) ? &session.ShowList[static_cast<std::size_t>(index)] : nullptr;
}

// Asks for the show's password when it has one; false when the screener cancelled.
bool askShowPassword(DeskContext& desk, std::int32_t showIndex, const QString& noPassword) {
    SessionState& session = desk.state.session;
    // Cleared before the dialog opens, because the result is read from this flag alone; a show
    // without a password therefore always returns true.
    session.ShowLoginCancelled = false;
    if (session.ShowList[static_cast<std::size_t>(showIndex)].RequiresPassword == 1) {
        session.PendingShowIndex = showIndex;
        desk.dialogs.showLogin.show(forms::ShowMode::Modal);
    } else {
        session.ShowPassword = noPassword;
    }
    return !session.ShowLoginCancelled;
}

void joinShowRequest(DeskContext& desk, const QString& show, const QString& host) {
    // The first argument is the log text and carries asterisks; the real password travels only as
    // its own argument.
    desk.link.ConnectToShow(QStringLiteral("ConnectToShow - Session=0,ShowName=") + show +
                                QStringLiteral(",ShowPassword=****,HostName=") + host,
                            0, show, desk.state.session.ShowPassword, host);
}

void listDirectors(DeskContext& desk) {
    // From here until new entries are counted, mnuDirectorNames_Click rejects every index.
    desk.state.session.DirectorCount = 0;
    desk.link.EnumerateDirectors(QStringLiteral("EnumerateDirectors - Session=0"), 0);
}

void postUpdateAll(DeskContext& desk) {
    desk.link.PostUpdateAll(QStringLiteral("PostUpdateAll - Session=0"), 0);
}

void runTrappingRefusal(DeskContext& desk, const SessionCommand& command) {
    try {
        command(desk);
    } catch (const forms::RuntimeError& error) {
        // Only the refusal for want of a connection is absorbed; any other error goes on to the
        // caller.
        if (error.number() != LinkRefused)
            throw;
        // mnuShowNames_Click disables the menu before it sends, and a refusal thrown there skips
        // its own line that enables it again.
        desk.window.mnuConnection.setEnabled(true);
        ReportLinkDown(desk.window);
    }
}

// Sends one attach request and waits for its reply.
AttachOutcome requestAttach(DeskContext& desk, const std::function<void()>& send) {
    SessionState& session = desk.state.session;
    session.AttachReplyReceived = false;
    session.AttachReplyOk = false;
    session.AttachRefused = false;
    // Numbers this attach so that a later one can be noticed. If this is number 5 and a handler
    // run during the wait sends number 6, the check after the wait finds 6 and reports Overtaken.
    const std::uint32_t request = ++session.AttachRequests;
    send();
    if (!WaitForReply(desk, session.AttachReplyReceived))
        return AttachOutcome::LinkLost;
    // Tested before the reply flags, which by then belong to the later request.
    if (session.AttachRequests != request)
        return AttachOutcome::Overtaken;
    return session.AttachReplyOk && !session.AttachRefused ? AttachOutcome::Acknowledged
                                                           : AttachOutcome::Refused;
}

} // namespace

void RunSessionCommand(DeskContext& desk, SessionCommand command) {
    if (!desk.link.afterEvents().isHandlingEvent())
        return runTrappingRefusal(desk, command);
    // A command that a box of an event handler let run (a timer's, behind the
    // box) would wait inside that handler: it runs once the handler is through.
    desk.link.afterEvents().post(
        [&desk, command = std::move(command)] { runTrappingRefusal(desk, command); });
}

void mnuShowNames_Click(DeskContext& desk, std::int32_t index) {
    SessionState& session = desk.state.session;
    ScoraWindow& w = desk.window;
    const ShowEntry* entry = menuShow(session, index);
    if (!entry)
        return;
    const std::int32_t showIndex = session.ShowMenuMap[static_cast<std::size_t>(index)];
    // Copied now, since the password dialog and the wait let other handlers run, and those may
    // refill the list that entry points into.
    const QString show = entry->ShowName;
    const QString host = entry->HostName;
    if (!askShowPassword(desk, showIndex, OpenShowPassword))
        return;

    // Remembered because the timer is stopped for the length of the join, and a refused join has
    // to put back the state it found.
    const bool heartbeatWasOn = w.HeartBeatTimer.isEnabled();
    session.HeartbeatCounter = 0;
    w.HeartBeatTimer.setEnabled(false);
    session.ErrorBoxesMuted = false;
    session.ReplyReceived = false;
    session.ReplyOk = false;
    // Keeps the screener from starting another Connection command while the wait below pumps
    // messages.
    w.mnuConnection.setEnabled(false);
    joinShowRequest(desk, show, host);
    const bool replied = WaitForReply(desk, session.ReplyReceived);
    w.mnuConnection.setEnabled(true);
    if (!session.ReplyOk) {
        // A refused join keeps the session as it was, its heartbeat included;
        // a link lost meanwhile has no session left to watch.
        if (replied)
            w.HeartBeatTimer.setEnabled(heartbeatWasOn);
        return;
    }

    // The tick moves only after an accepted join. The old item is looked up first because the menu
    // may no longer have an item at that index.
    if (w.mnuShowNames.exists(session.ShowMenuIndex))
        w.mnuShowNames[session.ShowMenuIndex].setChecked(false);
    session.ShowMenuIndex = index;
    if (w.mnuShowNames.exists(index))
        w.mnuShowNames[index].setChecked(true);
    ClearShowState(desk);
    session.CurrentHostName = host;
    session.CurrentShowName = show;
    w.setCaption(MainCaptionPrefix() + show + QStringLiteral(" : ") + host);
    if (w.mnuLineNames.isChecked())
        desk.services.LoadLineNames();
    // Follows the setting and not heartbeatWasOn: a first join, with the timer off until now, has
    // to start it.
    if (session.HeartbeatEnabled)
        w.HeartBeatTimer.setEnabled(true);
    listDirectors(desk);
    // Sends an attach of its own and waits for it, so the steps below run only when that wait is
    // over.
    mnuNoDirector_Click(desk, NoDirectorPassive);
    desk.services.DrawClockFace();
    try {
        w.pbxClock.setFocus();
    } catch (const forms::RuntimeError&) {
        // Deliberately dropped: a window that cannot take the focus now keeps its own.
    }
}

void mnuChangeShow_Click(DeskContext& desk) {
    SessionState& session = desk.state.session;
    session.ShowsForHostCount = 0;
    const QString host = session.CurrentHostName;
    desk.link.EnumerateShowsForHost(QStringLiteral("EnumerateShowsForHost - HostName=") + host,
                                    host);
    session.ShowsForHostDone = false;
    // Without the complete list the dialog is not opened at all.
    if (!WaitForReply(desk, session.ShowsForHostDone))
        return;
    desk.dialogs.startShow.show();
}

bool StartShow(DeskContext& desk, const QString& selectedShow) {
    SessionState& session = desk.state.session;
    // The list shows the joined show's host: the name is looked up on that host,
    // where a show of the same name on another host is not the one meant.
    std::int32_t found = -1;
    // Bounded by the array as well as by the count, so a count above the list's room cannot read
    // past its end.
    for (std::int32_t i = 0; i < session.ShowCount && i < ShowListSize; ++i) {
        const ShowEntry& entry = session.ShowList[static_cast<std::size_t>(i)];
        if (entry.ShowName == selectedShow && entry.HostName == session.CurrentHostName) {
            found = i;
            break;
        }
    }
    // A name not found on this host, such as an empty selection, keeps the dialog open.
    if (found < 0)
        return false;
    const ShowEntry& entry = session.ShowList[static_cast<std::size_t>(found)];
    if (entry.IsActive == 1) {
        // A show that is already active is simply joined, without the warning about calls. True
        // lets the dialog close; it does not say that the join succeeded, as SwitchToShow returns
        // nothing.
        SwitchToShow(desk, found, false);
        return true;
    }
    const auto& states = desk.state.lineBoard.LineStates;
    // A line in any state but Idle or Invalid counts as a call, so one such line among eleven idle
    // ones is enough for the warning.
    const bool callsUp = std::any_of(states.begin(), states.end(), [](LineState state) {
        return state != LineState::Idle && state != LineState::Invalid;
    });
    if (callsUp &&
        forms::MsgBox(ScoraWindow::tr("Warning: Changing to show ") + entry.ShowName +
                          ScoraWindow::tr(" may result in the loss of current phone calls.") +
                          ScoraWindow::tr(" Do you want to continue?"),
                      forms::MsgBoxButtons::YesNo,
                      forms::MsgBoxIcon::Critical) != forms::MsgBoxResult::Yes)
        return false;
    SwitchToShow(desk, found, true);
    return true;
}

void SwitchToShow(DeskContext& desk, std::int32_t showIndex, bool changeMode) {
    SessionState& session = desk.state.session;
    if (!validShowIndex(showIndex))
        return;
    // A copy and not a reference: RefreshShowList below fills the list anew, and the caption still
    // needs this name afterwards.
    const ShowEntry entry = session.ShowList[static_cast<std::size_t>(showIndex)];
    if (!askShowPassword(desk, showIndex, QString()))
        return;
    session.ReplyReceived = false;
    session.ReplyOk = false;
    // ChangeShow carries no host, whereas the join names the current one; that fits StartShow,
    // which picks only shows of that host.
    if (changeMode)
        desk.link.ChangeShow(QStringLiteral("ChangeShow - Session=0,ShowName=") + entry.ShowName +
                                 QStringLiteral(",ShowPassword=****"),
                             0, entry.ShowName, session.ShowPassword);
    else
        joinShowRequest(desk, entry.ShowName, session.CurrentHostName);
    // The result can be ignored: ReplyOk was cleared above and stays false when the wait ends
    // without a reply.
    WaitForReply(desk, session.ReplyReceived);
    if (!session.ReplyOk)
        return;
    ClearShowState(desk);
    session.CurrentShowName = entry.ShowName;
    if (!RefreshShowList(desk))
        return;
    desk.window.setCaption(MainCaptionPrefix() + entry.ShowName + QStringLiteral(" : ") +
                           session.CurrentHostName);
    listDirectors(desk);
    session.DirectorsListed = false;
    // Unlike the join from the menu, this waits for the whole station list before attaching; a
    // lost link ends the switch here, with nothing saved.
    if (!WaitForReply(desk, session.DirectorsListed))
        return;
    mnuNoDirector_Click(desk, NoDirectorPassive);
    desk.services.NumberLineLabels();
    // Written only after both lists have come, so a refused or broken-off switch leaves the stored
    // show and station as they were.
    RegSaveString(session.SettingsRoot, SettingsStore, QStringLiteral("Show"),
                  session.CurrentShowName);
    RegSaveString(session.SettingsRoot, SettingsStore, QStringLiteral("Director"),
                  QStringLiteral("Passive Mode"));
}

void mnuDirectorNames_Click(DeskContext& desk, std::int32_t index) {
    SessionState& session = desk.state.session;
    ScoraWindow& w = desk.window;
    // The menu index is also the index into DirectorList, so it is checked against the stations
    // counted so far.
    if (index < 0 || index >= session.DirectorCount)
        return;
    session.PassiveMode = false;
    const QString name = session.DirectorList[static_cast<std::size_t>(index)].DirectorName;
    // A refusal that fell back to Passive Mode leaves the desk as the fallback made it.
    if (AttachToStation(desk, name) != AttachOutcome::Acknowledged)
        return;
    // A SelectedDirector of -1 means no station, and the tick then sits on one of the two
    // mnuNoDirector items: item 1 for Passive Mode, otherwise item 0. It has to be removed before
    // SelectedDirector changes, which is what tells where it sits.
    if (session.SelectedDirector == -1)
        w.mnuNoDirector[session.NoDirectorChoice == NoDirectorPassive ? 1 : 0].setChecked(false);
    else if (w.mnuDirectorNames.exists(session.SelectedDirector))
        w.mnuDirectorNames[session.SelectedDirector].setChecked(false);
    session.SelectedDirector = index;
    w.mnuDirectorNames[index].setChecked(true);
    postUpdateAll(desk);
    OnAttached(desk);
    // An attach from the menu goes on attached whatever the restore meets.
    try {
        RegSetInit(desk);
    } catch (const forms::RuntimeError&) {
        // Deliberately dropped: the restore has no one to report to here.
    }
}

AttachOutcome AttachToStation(DeskContext& desk, const QString& name) {
    // The lambda may capture by reference because requestAttach calls it before returning.
    return requestAttach(desk, [&] {
        desk.link.AttachToDirector(
            QStringLiteral("AttachToDirector - Session=0,DirectorName=") + name, 0, name);
    });
}

void PostPassiveFallback(DeskContext& desk) {
    desk.state.session.PassiveFallbackPending = true;
    desk.link.afterEvents().post([&desk] {
        // Two calls before the event loop gets here post two entries, but the first clears the
        // flag and the second then does nothing. Clearing the flag elsewhere cancels a fallback
        // still in the queue.
        if (!desk.state.session.PassiveFallbackPending)
            return;
        // Cleared before the command runs, because the command waits and pumps messages; a
        // fallback asked for during that wait sets the flag again and is kept.
        desk.state.session.PassiveFallbackPending = false;
        RunSessionCommand(desk, {&mnuNoDirector_Click, NoDirectorPassive});
    });
}

void mnuNoDirector_Click(DeskContext& desk, std::int32_t index) {
    SessionState& session = desk.state.session;
    ScoraWindow& w = desk.window;
    if (index != NoDirectorTalent && index != NoDirectorPassive)
        return;
    session.PassiveMode = false;
    // Both choices send the same talent attach; Passive Mode differs only on the desk, through
    // EnterPassiveMode after the acknowledgement.
    const AttachOutcome outcome = requestAttach(
        desk, [&] { desk.link.AttachAsTalent(QStringLiteral("AttachAsTalent - Session=0"), 0); });
    if (outcome != AttachOutcome::Acknowledged)
        return;
    if (session.SelectedDirector != -1 && w.mnuDirectorNames.exists(session.SelectedDirector))
        w.mnuDirectorNames[session.SelectedDirector].setChecked(false);
    // Uses the old NoDirectorChoice, so it must come before the assignment below. Choosing the
    // item already ticked removes its tick here and sets it again.
    w.mnuNoDirector[session.NoDirectorChoice == NoDirectorPassive ? 1 : 0].setChecked(false);
    session.NoDirectorChoice = index;
    session.SelectedDirector = -1;
    w.mnuNoDirector[index].setChecked(true);
    if (index == NoDirectorPassive)
        EnterPassiveMode(desk);
    postUpdateAll(desk);
    OnAttached(desk);
}
