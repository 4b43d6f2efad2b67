/*
 * Turns the link control's answers into session state, menu entries and window layout, and runs
 * the menu refreshes that wait for such answers. A refresh empties its list, clears its completion
 * flag, sends the request and then pumps messages in WaitForReply until a callback sets the flag.
 * The callbacks append and do not empty a list themselves, so the resetting has to come before the
 * request. Status numbers arrive through SendError, which sorts them by range into the outcome
 * flags for joining a show and attaching to a station.
 */
#include "desk/session/SessionReplies.h"

#include "desk/lineboard/LinkStatus.h"
#include "desk/logging/objSysLogger.h"
#include "desk/session/ConnectionStates.h"
#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/session/LinkLoss.h"
#include "desk/session/MenuList.h"
#include "desk/session/ScoraLink.h"
#include "desk/session/ShowJoining.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/MessagePump.h"
#include "platform/forms/MsgBox.h"

namespace {

QString n(std::int32_t value) {
    return QString::number(value);
}

void logReceived(const QString& text) {
    objSysLogger().QuickLog_ReceivedFromDll(text);
}

// Both bounds belong to the range: 4000 and 5999 are each inside 4000 to 5999.
bool inRange(std::int32_t number, std::int32_t low, std::int32_t high) {
    return number >= low && number <= high;
}

void showStatusBox(const QString& text, std::int32_t number) {
    forms::MsgBox(text + QStringLiteral(" : ") + n(number), forms::MsgBoxButtons::OkOnly,
                  forms::MsgBoxIcon::Critical);
}

} // namespace

// Handles one entry of a show listing, appending at ShowCount. Inactive shows enter ShowList but
// not the menu, so the two run on separate counters: after an inactive show A and an active show
// B, ShowCount is 2, ShowMenuCount is 1 and ShowMenuMap[0] is 1, the place of B in ShowList.
void EnumerateShowsCallback(DeskContext& desk, const QString& strShowName,
                            std::int32_t bRequiresPass, std::int32_t bIsActive,
                            const QString& strHostName, std::int32_t bIsLast) {
    logReceived(QStringLiteral("Enumerate Shows - Show=") + strShowName + QStringLiteral(",Pass=") +
                n(bRequiresPass) + QStringLiteral(",Active=") + n(bIsActive) +
                QStringLiteral(",host=") + strHostName + QStringLiteral(",Last=") + n(bIsLast));
    SessionState& session = desk.state.session;
    ScoraWindow& w = desk.window;
    if (session.Reconnecting && session.AnyActiveShow) {
        session.Reconnecting = false;
        session.AnyActiveShow = false;
    }
    ShowLinkUp(w, session.ServerAddress);
    w.mnuConnectShow.setEnabled(true);
    // Taken back at every entry and set again below only by the last one, so a waiter does not
    // take a partial list for a complete one.
    session.ShowsListed = false;
    // An entry without a name adds nothing but can still carry the end mark. Shows beyond
    // ShowListSize are dropped, while the end mark after them still completes the listing.
    if (!strShowName.isEmpty() && session.ShowCount < ShowListSize) {
        session.ShowList[static_cast<std::size_t>(session.ShowCount)] =
            ShowEntry{strHostName, strShowName, bRequiresPass, bIsActive};
        if (bIsActive == 1) {
            forms::Menu& item = menuListItem(w.mnuShowNames, session.ShowMenuCount);
            item.setVisible(true);
            item.setCaption(strShowName + QStringLiteral(" : ") + strHostName);
            item.setChecked(false);
            item.setEnabled(true);
            // Leads from the menu position back to the show's entry, since the positions differ as
            // soon as an inactive show has been listed.
            session.ShowMenuMap[static_cast<std::size_t>(session.ShowMenuCount)] =
                session.ShowCount;
            session.ShowMenuCount += 1;
            session.AnyActiveShow = true;
            w.mnuShowNames[0].setEnabled(true);
        }
        session.ShowCount += 1;
    }
    if (bIsLast != 0) {
        session.ShowsListed = true;
        if (!session.AnyActiveShow) {
            w.mnuShowNames[0].setCaption(ScoraWindow::tr("No Active Shows Available"));
            w.mnuShowNames[0].setEnabled(false);
        }
    }
}

// Sets its two flags and clears neither, so whoever asks must reset both first. HostProbeDone with
// HostStillListed still false then means that the list ended without the current host.
void EnumerateHostsCallback(DeskContext& desk, const QString& strHostName, std::int32_t bIsLast) {
    logReceived(QStringLiteral("Enumerate Hosts - Host=") + strHostName + QStringLiteral(",Last=") +
                n(bIsLast));
    SessionState& session = desk.state.session;
    if (strHostName == session.CurrentHostName)
        session.HostStillListed = true;
    if (bIsLast != 0)
        session.HostProbeDone = true;
}

void EnumerateDirectorsCallback(DeskContext& desk, std::int32_t nSession,
                                const QString& strDirectorName, std::int32_t bIsTalent,
                                std::int32_t bIsFree, std::int32_t bIsLast) {
    (void)nSession;
    logReceived(QStringLiteral("Enumerate Directors - Dir=") + strDirectorName +
                QStringLiteral(",Mode=") + n(bIsTalent) + QStringLiteral(",Free=") + n(bIsFree) +
                QStringLiteral(",Last=") + n(bIsLast));
    SessionState& session = desk.state.session;
    ScoraWindow& w = desk.window;
    ShowLinkUp(w, session.ServerAddress);
    w.mnuDirector.setEnabled(true);
    // An entry named "Scora2" is logged but not listed; if it is the only one, DirectorCount stays
    // 0 and the notice below appears.
    const bool listed = !strDirectorName.isEmpty() && strDirectorName != QLatin1String("Scora2");
    if (listed && session.DirectorCount < DirectorListSize) {
        // One index serves both the list and the menu, because every listed station gets an item;
        // RefreshDirectorList depends on this when it restores the tick.
        const int index = session.DirectorCount;
        // The role is kept as the number's decimal text, which SendShowChange reads back with
        // toInt().
        session.DirectorList[static_cast<std::size_t>(index)] =
            DirectorEntry{strDirectorName, n(bIsTalent), bIsFree};
        forms::Menu& item = menuListItem(w.mnuDirectorNames, index);
        item.setVisible(true);
        item.setChecked(false);
        item.setCaption(strDirectorName + (bIsTalent != 0 ? ScoraWindow::tr(" (Talent)")
                                                          : ScoraWindow::tr(" (Producer)")));
        // A station that is not free cannot be chosen; RefreshDirectorList enables the desk's own
        // item again.
        item.setEnabled(bIsFree != 0);
        session.DirectorCount += 1;
    }
    if (bIsLast == 1) {
        if (session.DirectorCount == 0) {
            // Item 0 doubles as the notice line and is disabled so that the notice cannot be
            // chosen as a station.
            w.mnuDirectorNames[0].setCaption(
                ScoraWindow::tr("No Director Attached to Selected Show"));
            w.mnuDirectorNames[0].setEnabled(false);
        }
        session.DirectorsListed = true;
    }
}

// Appends at ShowsForHostCount and does not reset it, so a requester that leaves the old count
// would get the new names after the old ones.
void EnumerateShowsForHostCallback(DeskContext& desk, const QString& strShowName,
                                   std::int32_t bIsLast) {
    logReceived(QStringLiteral("Enumerate Shows For Host - Show=") + strShowName +
                QStringLiteral(",Last=") + n(bIsLast));
    SessionState& session = desk.state.session;
    ShowLinkUp(desk.window, session.ServerAddress);
    session.ShowsForHostDone = false;
    if (!strShowName.isEmpty() && session.ShowsForHostCount < ShowListSize) {
        session.ShowsForHost[static_cast<std::size_t>(session.ShowsForHostCount)] = strShowName;
        session.ShowsForHostCount += 1;
    }
    if (bIsLast != 0)
        session.ShowsForHostDone = true;
}

// Sorts a status by its number. 4, 5 and 4000 to 5999 answer a join, 7, 8 and 7000 to 8999 an
// attach; the received flag says that an answer came, the Ok flag that it was a success. So 4 sets
// ReplyReceived and ReplyOk, while 4000 sets ReplyReceived alone and goes on to the error box.
void SendError(DeskContext& desk, std::int32_t nSession, std::int32_t nErrorNumber,
               const QString& strErrorText) {
    logReceived(QStringLiteral("ErrorStatus - Session=") + n(nSession) +
                QStringLiteral(",ErrorNumber=") + n(nErrorNumber) + QStringLiteral(",Text=") +
                strErrorText);
    SessionState& session = desk.state.session;
    const std::int32_t number = nErrorNumber;
    // The link control's own report of a failed socket is no word from the
    // server: the link is gone, and the desk gives it up at once, before the
    // report's box, which is the one box that says so. Nothing is left to say
    // it later, so a mute set by an earlier status does not silence it.
    const bool linkLost = inRange(number, 98001, 98005);
    if (linkLost)
        GiveLinkUp(desk, LinkDownBox::Left);
    else
        ShowLinkUp(desk.window, session.ServerAddress);
    if (number == 4 || number == 5 || inRange(number, 4000, 5999))
        session.ReplyReceived = true;
    if (number == 7 || number == 8 || inRange(number, 7000, 8999))
        session.AttachReplyReceived = true;
    if (number < 1000) {
        if (number == 4 || number == 5) {
            session.ReplyOk = true;
            session.ShowJoined = true;
        } else if (number == 7 || number == 8) {
            session.AttachReplyOk = true;
        }
        // Numbers below 1000 end here, so they show no box and cannot mark an attach as refused.
        return;
    }
    if (number == 7002)
        PostPassiveFallback(desk);
    // Shows its own box even when the mute is already on. As the mute is set first, the general
    // test below passes over 5002 and the box does not appear twice. Later errors stay silent
    // while the mute lasts, except for a lost link.
    if (number == 5002) {
        session.ErrorBoxesMuted = true;
        showStatusBox(strErrorText, number);
    }
    if (!session.ErrorBoxesMuted || linkLost)
        showStatusBox(strErrorText, number);
    // An error in this range also ends a director listing; without the flag, RefreshDirectorList
    // would go on waiting for a last entry.
    if (inRange(number, 6000, 6999))
        session.DirectorsListed = true;
    // The refused attach stays refused, whatever acknowledgement follows.
    if (inRange(number, 7000, 8999))
        session.AttachRefused = true;
}

void SendMode(DeskContext& desk, std::int32_t nSession, std::int32_t bTalent) {
    logReceived(QStringLiteral("Mode - Session=") + n(nSession) + QStringLiteral(",Talent=") +
                n(bTalent));
    SessionState& session = desk.state.session;
    // Without an attached station there is no entry to update; the role shown is
    // refreshed all the same.
    const int selected = session.SelectedDirector;
    if (selected >= 0 && selected < DirectorListSize)
        session.DirectorList[static_cast<std::size_t>(selected)].IsTalent = n(bTalent);
    // Comes after the entry is stored, so that the new role is in the list by the time the display
    // is refreshed.
    UpdateRoleDisplay(desk);
}

// Follows the server to another show and rewrites the caption. The event names no host, so the
// current one is kept. Attached to station Desk on host H, a change to show News gives the prefix
// and "News : H : Desk as Producer"; without a station in Passive Mode it gives "News -> H :
// Passive Mode".
void SendShowChange(DeskContext& desk, std::int32_t nSession, const QString& strNewShowName,
                    const QString& strOldShowName) {
    logReceived(QStringLiteral("Show Change - Session=") + n(nSession) +
                QStringLiteral(",NewShowName=") + strNewShowName + QStringLiteral(",OldShowName=") +
                strOldShowName);
    // A change to no show at all names nothing to follow: the desk stays in its show.
    if (strNewShowName.isEmpty()) {
        logReceived(QStringLiteral("Show Change ignored - no new show name"));
        return;
    }
    SessionState& session = desk.state.session;
    ShowLinkUp(desk.window, session.ServerAddress);
    session.CurrentShowName = strNewShowName;
    QString caption = MainCaptionPrefix() + strNewShowName;
    const int selected = session.SelectedDirector;
    if (selected >= 0 && selected < DirectorListSize) {
        const DirectorEntry& station = session.DirectorList[static_cast<std::size_t>(selected)];
        caption += QStringLiteral(" : ") + session.CurrentHostName + QStringLiteral(" : ") +
                   station.DirectorName +
                   (station.IsTalent.toInt() == 1 ? ScoraWindow::tr(" as Talent")
                                                  : ScoraWindow::tr(" as Producer"));
    } else {
        caption += QStringLiteral(" -> ") + session.CurrentHostName +
                   (session.NoDirectorChoice == NoDirectorTalent
                        ? ScoraWindow::tr(" : No Director as Talent")
                        : ScoraWindow::tr(" : Passive Mode"));
    }
    desk.window.setCaption(caption);
}

// Lays the window out for 12 or 24 lines. TwentyFourLineMode records the layout now in place, so a
// repeated report does not build or restore it again. The hybrid count is only logged.
void SendShowInfo(DeskContext& desk, std::int32_t nSession, std::int32_t nMaxLines,
                  std::int32_t nHybrids) {
    logReceived(QStringLiteral("Show Info - Session=") + n(nSession) +
                QStringLiteral(",Max Lines=") + n(nMaxLines) + QStringLiteral(",Hybrids=") +
                n(nHybrids));
    SessionState& session = desk.state.session;
    // The setting overrides the server: a show of 12 lines is treated as 24 while Force24Lines is
    // on.
    const std::int32_t lines = session.Force24Lines ? 24 : nMaxLines;
    // A show has 12 or 24 lines; whatever else a server reports is laid out as
    // 24, so the grid never gets rows that no line of the desk stands for.
    const bool twelve = lines == 12;
    // The grid has one row more than the show has lines: 13 for 12 lines, 25 for 24.
    desk.window.DataGrid.setRows((twelve ? 12 : 24) + 1);
    if (twelve) {
        // Only a desk that is in the 24-line layout has something to restore; the flag is cleared
        // after the restoring.
        if (session.TwentyFourLineMode)
            desk.services.RestoreTwelveLineLayout();
        session.TwentyFourLineMode = false;
        session.LineCount = 12;
        desk.services.ShowHybridColumns();
        return;
    }
    // The four-hybrid layout is given up for the two-hybrid one before the 24-line layout is
    // built.
    if (desk.state.layout.FourHybridMode)
        desk.services.SetTwoHybridLayout();
    session.LineCount = 24;
    if (!session.TwentyFourLineMode) {
        // The line count and the mode are set before the layout is built, so the builder finds the
        // new values in the session.
        session.TwentyFourLineMode = true;
        desk.services.BuildTwentyFourLineLayout();
    }
}

bool WaitForReply(DeskContext& desk, const bool& flag) {
    // The other overload takes the cancel flag by reference, so this one needs an object that
    // stays false for the whole wait.
    static const bool neverCancelled = false;
    return WaitForReply(desk, flag, neverCancelled);
}

// Pumps messages until the flag is set, the wait is cancelled, the link fails or the server is
// silent too long. Both flags are references because event handlers and windows change them during
// the wait; they must outlive it. The caller clears the flag before sending its request, or the
// wait ends at once on an old answer. The result is the flag itself, so an answer that came
// together with a link failure still counts as one.
bool WaitForReply(DeskContext& desk, const bool& flag, const bool& cancelled) {
    SessionState& session = desk.state.session;
    // A count is compared instead of a flag being read, so a failure from before this wait does
    // not end it: starting at 3, the wait ends when the count becomes 4.
    const std::uint32_t failures = session.LinkFailureCount;
    const auto linkLost = [&] {
        return session.LinkFailureCount != failures;
    };
    ServerSilenceWatch silence(desk);
    bool silent = false;
    forms::waitUntil([&] {
        // The silence is judged last, so a wait that has its answer, is cancelled or has lost its
        // link is not taken for a silent one.
        silent = !flag && !cancelled && !linkLost() && silence.tooLong();
        return flag || cancelled || linkLost() || silent;
    });
    // The link is given up after the loop has ended, not from inside the condition that the
    // message pump evaluates.
    if (silent)
        GiveLinkUp(desk);
    return flag;
}

// Brings the menu up to date as it opens. Without a joined show it only disables Change Show and
// asks the server for nothing.
void mnuConnection_Click(DeskContext& desk) {
    SessionState& session = desk.state.session;
    ScoraWindow& w = desk.window;
    if (!w.mnuConnectShow.isEnabled())
        return;
    if (!session.ShowJoined) {
        if (session.ChangeShowAllowed)
            w.mnuChangeShow.setEnabled(false);
        return;
    }
    if (session.ChangeShowAllowed)
        w.mnuChangeShow.setEnabled(true);
    // Stations are asked for only when the show list came through; otherwise the link has just
    // failed or been given up, and a second request would have no one to answer it.
    if (RefreshShowList(desk))
        RefreshDirectorList(desk);
}

// Lists the shows again and puts the tick back on the joined one. Returns false when the listing
// did not complete; the menu may then hold only part of it.
bool RefreshShowList(DeskContext& desk) {
    SessionState& session = desk.state.session;
    ScoraWindow& w = desk.window;
    // Read before the list is emptied, because the tick goes with the items. The index is checked
    // first, as the item it names need not exist.
    const bool wasChecked = w.mnuShowNames.exists(session.ShowMenuIndex) &&
                            w.mnuShowNames[session.ShowMenuIndex].isChecked();
    emptyMenuList(w.mnuShowNames);
    session.ShowMenuCount = 0;
    session.ShowCount = 0;
    session.ShowMenuIndex = 0;
    // The counters and this flag are reset before the request: the callback appends from the
    // counters, and a flag left true would end the wait before any answer.
    session.ShowsListed = false;
    desk.link.EnumerateShows(QStringLiteral("EnumerateShows"));
    if (!WaitForReply(desk, session.ShowsListed))
        return false;
    if (!wasChecked)
        return true;
    // Must be put together exactly as EnumerateShowsCallback builds its captions, show then host,
    // or the joined show is not found.
    const QString joined =
        session.CurrentShowName + QStringLiteral(" : ") + session.CurrentHostName;
    for (int item = 0; item < session.ShowMenuCount; ++item) {
        if (w.mnuShowNames[item].caption() == joined) {
            w.mnuShowNames[item].setChecked(true);
            // The joined show may have moved: if it was item 0 and another active show is now
            // listed ahead of it, the tick and the index go to item 1. If it is no longer listed,
            // nothing is ticked and the index stays 0.
            session.ShowMenuIndex = item;
            break;
        }
    }
    return true;
}

// Lists the stations again and restores the desk's choice. An index means nothing once the list is
// refilled, so the station's name is saved before the reset and looked up afterwards.
void RefreshDirectorList(DeskContext& desk) {
    SessionState& session = desk.state.session;
    ScoraWindow& w = desk.window;
    if (!w.mnuDirector.isEnabled())
        return;
    const int remembered = session.SelectedDirector;
    bool wasChecked = false;
    QString rememberedName;
    if (remembered >= 0 && remembered < DirectorListSize) {
        wasChecked =
            w.mnuDirectorNames.exists(remembered) && w.mnuDirectorNames[remembered].isChecked();
        rememberedName = session.DirectorList[static_cast<std::size_t>(remembered)].DirectorName;
    }
    emptyMenuList(w.mnuDirectorNames);
    session.DirectorCount = 0;
    session.SelectedDirector = 0;
    session.DirectorsListed = false;
    desk.link.EnumerateDirectors(QStringLiteral("EnumerateDirectors - Session=0"), 0);
    // The result is not tested: after a wait that failed, the restoring below works with whatever
    // entries arrived.
    WaitForReply(desk, session.DirectorsListed);
    // A negative index means that no station was chosen. The reset above made it 0, which would
    // name the first station, so -1 is put back and the matching choice ticked: item 1 for
    // passive, item 0 otherwise.
    if (remembered < 0) {
        w.mnuNoDirector[session.NoDirectorChoice == NoDirectorPassive ? 1 : 0].setChecked(true);
        session.SelectedDirector = -1;
        return;
    }
    if (!wasChecked)
        return;
    for (int index = 0; index < session.DirectorCount; ++index) {
        if (session.DirectorList[static_cast<std::size_t>(index)].DirectorName == rememberedName) {
            w.mnuDirectorNames[index].setChecked(true);
            // The callback disables a station reported as not free; the desk's own is enabled
            // again here whatever was reported.
            w.mnuDirectorNames[index].setEnabled(true);
            session.SelectedDirector = index;
            return;
        }
    }
}
