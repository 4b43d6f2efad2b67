/*
 * Leads the desk back to a show and station, taken from the settings store or, on a reconnect,
 * from the running session. ConnectToPrevShow clears the shared flags, gathers the values and runs
 * one Road: connect, wait for the show to be offered, join it, attach, restore the settings. The
 * steps send requests through the link and then wait for flags in SessionState that are set
 * elsewhere as the answers arrive. A lost link is recognised by a raised LinkFailureCount, and
 * each early end leaves the desk in a state that fits how far the road came.
 */
#include "desk/session/RememberedShow.h"

#include "desk/session/ConnectionStates.h"
#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/session/MenuList.h"
#include "desk/session/RegSetInit.h"
#include "desk/session/ScoraLink.h"
#include "desk/session/SessionDialogs.h"
#include "desk/session/SessionReplies.h"
#include "desk/session/SettingsStore.h"
#include "desk/session/ShowJoining.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/MessagePump.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RuntimeError.h"

namespace {

// What one run of the road goes back to.
struct Remembered {
    QString show;
    QString host;
    // A station's name, or one of the fixed texts "No Director" and "Passive Mode" that
    // Road::attach compares with.
    QString attachChoice;
    bool fourHybrids = false;
    // The server address before the login dialog can overwrite it in the session.
    QString startServer;
};

// A first run overwrites the session's server, user, password and screen mode with the stored
// ones. A reconnect leaves those four as the session holds them and reads nothing from the store.
Remembered rememberedValues(DeskContext& desk, bool bReconnect) {
    SessionState& session = desk.state.session;
    const HKEY root = session.SettingsRoot;
    const auto text = [&](const char* name) {
        return RegGetString(root, SettingsStore, QString::fromLatin1(name), {});
    };
    const auto number = [&](const char* name) {
        return RegGetDword(root, SettingsStore, QString::fromLatin1(name), 0);
    };
    Remembered road;
    if (!bReconnect) {
        session.ServerAddress = text("Server");
        session.UserName = text("User Name");
        session.UserPassword = text("Password");
        road.show = text("Show");
        road.host = text("Host");
        road.attachChoice = text("Director");
        road.fourHybrids = number("Hybrid Mode") != 0;
        session.FullScreenMode = number("Screen Mode") != 0;
    } else {
        road.show = session.CurrentShowName;
        road.host = session.CurrentHostName;
        road.attachChoice = AttachChoiceName(session, session.PreviousDirector);
        // The hybrids the screener chose in this run, saved or not.
        road.fourHybrids = desk.state.layout.FourHybridMode;
    }
    // Taken after the branch above, so on a first run it is the address just read from the store.
    road.startServer = session.ServerAddress;
    return road;
}

// One trip back to the remembered show. It keeps its own copy of the remembered values, since the
// session's fields may change while it waits, and holds references to the desk, which must outlive
// it.
class Road {
public:
    Road(DeskContext& desk, Remembered remembered)
        : m_desk(desk)
        , m_session(desk.state.session)
        , m_w(desk.window)
        , m_road(std::move(remembered)) {}

    // The notice and its timer never outlive the road, however it ends.
    ~Road() {
        m_w.WaitForShowTimer.setEnabled(false);
        m_desk.dialogs.waitForShow.unload();
    }

    void run();

private:
    // Waits for the flag; false when the link was lost meanwhile.
    bool waitFor(const bool& flag) { return WaitForReply(m_desk, flag); }
    // The same while the waiting notice is up: its Cancel ends the wait too.
    bool waitWhileNoticeUp(const bool& flag) {
        return WaitForReply(m_desk, flag, m_session.WaitForShowCancelled);
    }
    // A count rather than a flag: a loss stays visible to this road even if the link's other state
    // has been reset since, and losses from before the road began do not matter.
    bool linkLost() const { return m_session.LinkFailureCount != m_failuresAtStart; }

    void emptyShowMenu() {
        emptyMenuList(m_w.mnuShowNames);
        m_session.ShowCount = 0;
        m_session.ShowMenuCount = 0;
    }
    void listShows() {
        // Cleared before the request goes out, so that a listing received earlier cannot satisfy
        // the wait for this one.
        m_session.ShowsListed = false;
        m_desk.link.EnumerateShows(QStringLiteral("EnumerateShows"));
    }
    bool connect();
    bool scanForShow();
    void waitForShow();
    void notAttachedEnd();
    void disconnectedEnd();
    void attach();
    bool attachToStation(int index);
    void attachWithoutStation(std::int32_t choice);

    DeskContext& m_desk;
    SessionState& m_session;
    ScoraWindow& m_w;
    Remembered m_road;
    std::uint32_t m_failuresAtStart = 0;
};

bool Road::connect() {
    // With a password at hand the road logs in by itself behind a notice; without one the screener
    // gets the login dialog. A refused Connect leaves by exception, so the notice is then still up
    // and ConnectToPrevShow unloads it.
    if (!m_session.UserPassword.isEmpty()) {
        m_desk.dialogs.connectServer.showNow();
        emptyShowMenu();
        m_desk.link.Connect(QStringLiteral("Connect - Host=") + m_session.ServerAddress +
                                QStringLiteral(",User=") + m_session.UserName +
                                QStringLiteral(",Password=****"),
                            m_session.ServerAddress, m_session.UserName, m_session.UserPassword);
        m_desk.dialogs.connectServer.unload();
        listShows();
        m_w.UserText.setText(m_session.UserName);
        return true;
    }
    m_desk.dialogs.loginForm.show(forms::ShowMode::Modal);
    // The road goes on only with the server it set out for: the remembered show is looked for
    // there, and a login to another address ends the road.
    if (m_session.ServerLoginCancelled || m_session.ServerAddress != m_road.startServer) {
        ResetToDisconnected(m_desk);
        ShowNotConnectedCaption(m_w);
        return false;
    }
    // The dialog's own login has already emptied the show menu and asked for the shows, so neither
    // is repeated here.
    return true;
}

// The last menu item that offers the remembered show on the remembered host.
bool Road::scanForShow() {
    bool found = false;
    for (int item = 0; item < m_session.ShowMenuCount && item < ShowListSize; ++item) {
        const int index = m_session.ShowMenuMap[static_cast<std::size_t>(item)];
        // Entries that point outside the show list are skipped, which also means that run() can
        // use the index of a found item without checking it again.
        if (index < 0 || index >= ShowListSize)
            continue;
        const ShowEntry& entry = m_session.ShowList[static_cast<std::size_t>(index)];
        if (entry.ShowName == m_road.show && entry.HostName == m_road.host) {
            // The search does not stop at a match: if items 1 and 4 both fit, 4 is kept.
            m_session.ShowMenuIndex = item;
            found = true;
        }
    }
    return found;
}

void Road::notAttachedEnd() {
    ResetToDisconnected(m_desk);
    // Set after the reset because the server connection still stands here, only without a show.
    // LoginForm::login reads this flag to decide whether a session must be ended first.
    m_session.ServerSessionUp = true;
    m_w.mnuDirector.setEnabled(false);
    m_w.mnuConnectShow.setEnabled(true);
    m_w.mnuMode.setEnabled(false);
    m_w.mnuCallerLog.setEnabled(false);
    m_desk.link.EnumerateShows(QStringLiteral("EnumerateShows"));
    m_w.setCaption(MainCaptionPrefix() + ScoraWindow::tr("Not Attached To A Show"));
}

// The link went while the road waited: the control has said so in its box.
void Road::disconnectedEnd() {
    ResetToDisconnected(m_desk);
    ShowNotConnectedCaption(m_w);
}

void Road::run() {
    // Noted before connecting, so that a loss during the login counts as well.
    m_failuresAtStart = m_session.LinkFailureCount;
    if (!connect())
        return;
    m_desk.dialogs.waitForShow.showWaitingFor(m_road.show, m_road.host);
    m_w.setCaption(MainCaptionPrefix());
    // The result is not needed: a lost link is caught by the next check, and a Cancel by the first
    // test in the loop below.
    waitWhileNoticeUp(m_session.ShowsListed);
    if (linkLost())
        return disconnectedEnd();
    m_w.WaitForShowTimer.setEnabled(true);

    // A Cancel wins over a show offered at the same moment.
    bool found = false;
    // Each pass waits for a Cancel, a lost link, the show, or a request for a new listing; only
    // the last leads to another pass.
    for (;;) {
        forms::waitUntil([&] {
            if (m_session.WaitForShowCancelled || linkLost())
                return true;
            // Reached only when neither a Cancel nor a loss is pending, so in those cases found
            // stays false.
            found = scanForShow();
            return found || m_session.RelistShows;
        });
        if (found || m_session.WaitForShowCancelled || linkLost())
            break;
        emptyShowMenu();
        listShows();
        // A Cancel or a lost link ends the loop with found still false; the checks after it tell
        // the two apart.
        if (!waitWhileNoticeUp(m_session.ShowsListed))
            break;
        // Cleared once the new listing is in, otherwise the next pass would ask for yet another at
        // once.
        m_session.RelistShows = false;
    }
    m_w.WaitForShowTimer.setEnabled(false);
    if (linkLost())
        return disconnectedEnd();
    if (!found) {
        m_desk.dialogs.waitForShow.unload();
        m_session.ShowJoined = false;
        return notAttachedEnd();
    }

    const int index = m_session.ShowMenuMap[static_cast<std::size_t>(m_session.ShowMenuIndex)];
    // A copy, so a listing that arrives while the password dialog is open cannot change the entry
    // in use.
    const ShowEntry entry = m_session.ShowList[static_cast<std::size_t>(index)];
    if (entry.IsActive != 1)
        return notAttachedEnd();
    if (entry.RequiresPassword == 1) {
        m_session.ShowLoginCancelled = false;
        m_session.PendingShowIndex = index;
        m_desk.dialogs.showLogin.show(forms::ShowMode::Modal);
    } else {
        // A password left from an earlier show must not be sent with this one.
        m_session.ShowPassword.clear();
    }
    if (m_session.ShowLoginCancelled)
        return;
    m_session.ShowJoined = false;
    m_desk.link.ConnectToShow(QStringLiteral("ConnectToShow - Session=0,Show=") + m_road.show +
                                  QStringLiteral(",ShowPassword=****,Host=") + m_road.host,
                              0, m_road.show, m_session.ShowPassword, m_road.host);
    m_session.CurrentHostName = m_road.host;
    m_session.CurrentShowName = m_road.show;
    m_desk.dialogs.waitForShow.unload();
    // ReplyReceived says that an answer came, ReplyOk whether the show accepted the desk; the
    // second means something only after the first.
    if (!waitFor(m_session.ReplyReceived))
        return disconnectedEnd();
    if (!m_session.ReplyOk)
        return notAttachedEnd();
    attach();
}

void Road::attach() {
    if (m_w.mnuShowNames.exists(m_session.ShowMenuIndex))
        m_w.mnuShowNames[m_session.ShowMenuIndex].setChecked(true);
    // Set to zero before the request, so that the search below does not find stations of an
    // earlier show.
    m_session.DirectorCount = 0;
    m_desk.link.EnumerateDirectors(QStringLiteral("EnumerateDirectors - Session=0"), 0);
    if (!waitFor(m_session.DirectorsListed))
        return disconnectedEnd();

    int station = -1;
    // Stations are compared before the two fixed choices, so a station that bears one of those
    // names wins. Among equal names the last one is taken.
    for (int i = 0; i < m_session.DirectorCount && i < DirectorListSize; ++i) {
        if (m_session.DirectorList[static_cast<std::size_t>(i)].DirectorName == m_road.attachChoice)
            station = i;
    }
    if (station >= 0) {
        if (!attachToStation(station))
            return;
    } else if (m_road.attachChoice == QLatin1String("No Director")) {
        attachWithoutStation(NoDirectorTalent);
    } else if (m_road.attachChoice == QLatin1String("Passive Mode")) {
        attachWithoutStation(NoDirectorPassive);
    } else {
        forms::MsgBox(ScoraWindow::tr("Could not attach to desired director!"),
                      forms::MsgBoxButtons::OkOnly, forms::MsgBoxIcon::Critical);
        mnuNoDirector_Click(m_desk, NoDirectorPassive);
        return;
    }
    if (m_session.HeartbeatEnabled) {
        // The count starts from zero before the timer is switched on, so ticks of an earlier
        // connection do not weigh on this one.
        m_session.HeartbeatCounter = 0;
        m_w.HeartBeatTimer.setEnabled(true);
    } else {
        m_w.HeartBeatTimer.setEnabled(false);
    }
    // Comes last because the settings are applied to a desk that is already attached; the roads
    // that returned earlier do not reach it.
    RegSetInit(m_desk);
}

// False when the road ends in Passive Mode instead.
bool Road::attachToStation(int index) {
    // List and menu share their index. A disabled item is treated as a station in use, and the
    // server is not asked for it.
    if (!m_w.mnuDirectorNames[index].isEnabled()) {
        forms::MsgBox(
            ScoraWindow::tr("Could not attach to desired director! Director is not free."),
            forms::MsgBoxButtons::OkOnly, forms::MsgBoxIcon::Critical,
            QStringLiteral("Callwright 3.5"));
        mnuNoDirector_Click(m_desk, NoDirectorPassive);
        return false;
    }
    const QString name = m_session.DirectorList[static_cast<std::size_t>(index)].DirectorName;
    // Only an acknowledged attach goes on to mark the station as selected. Overtaken returns
    // without changing anything, while a lost link also resets the desk.
    switch (AttachToStation(m_desk, name)) {
    case AttachOutcome::Acknowledged:
        break;
    case AttachOutcome::LinkLost:
        disconnectedEnd();
        return false;
    case AttachOutcome::Overtaken:
        return false;
    case AttachOutcome::Refused:
        // A busy station's refusal (7002) has asked for Passive Mode already,
        // which runs once its box is closed; any other, the road does.
        if (!m_session.PassiveFallbackPending)
            mnuNoDirector_Click(m_desk, NoDirectorPassive);
        return false;
    }
    m_session.SelectedDirector = index;
    m_w.mnuDirectorNames[index].setChecked(true);
    m_desk.link.PostUpdateAll(QStringLiteral("PostUpdateAll - Session=0"), 0);
    OnAttached(m_desk);
    return true;
}

void Road::attachWithoutStation(std::int32_t choice) {
    m_w.mnuNoDirector[choice].setChecked(true);
    // -1 stands for no station; which of the two choices applies is kept in NoDirectorChoice.
    m_session.SelectedDirector = -1;
    m_session.NoDirectorChoice = choice;
    m_desk.link.AttachAsTalent(QStringLiteral("AttachAsTalent - Session=0"), 0);
    m_desk.link.PostUpdateAll(QStringLiteral("PostUpdateAll - Session=0"), 0);
    OnAttached(m_desk);
    // Both choices attach as talent; Passive Mode is entered on top of that, once the desk counts
    // as attached.
    if (choice == NoDirectorPassive)
        EnterPassiveMode(m_desk);
}

} // namespace

void ConnectToPrevShow(DeskContext& desk, bool bReconnect) {
    SessionState& session = desk.state.session;
    try {
        // The flags are shared with the event handlers and dialogs. One left set by an earlier run
        // would end a wait before its answer came, or look like a Cancel nobody pressed.
        for (bool* flag :
             {&session.ReplyOk, &session.ShowsListed, &session.DirectorsListed,
              &session.WaitForShowCancelled, &session.RelistShows, &session.ShowLoginCancelled,
              &session.ReplyReceived, &session.ServerLoginCancelled})
            *flag = false;
        // Read before the hybrid command below, because a reconnect takes the hybrid choice from
        // the very layout that the command acts on.
        Remembered remembered = rememberedValues(desk, bReconnect);
        desk.services.mnuHybrid_Click(remembered.fourHybrids ? 1 : 0);
        // The Road is a temporary: its destructor stops the timer and removes the waiting notice
        // before a handler below shows its box.
        Road(desk, std::move(remembered)).run();
    } catch (const forms::RuntimeError& error) {
        if (error.number() == LinkRefused) {
            // Connect raised the error before connect() could unload this notice.
            desk.dialogs.connectServer.unload();
            forms::MsgBox(ScoraWindow::tr("A connection to the server could not be established!"),
                          forms::MsgBoxButtons::OkOnly, forms::MsgBoxIcon::Critical);
            ShowNotConnectedCaption(desk.window);
            ResetToDisconnected(desk);
            return;
        }
        forms::MsgBox(QStringLiteral("Error ") + QString::number(error.number()) +
                          QLatin1Char(' ') + error.description() +
                          QStringLiteral(" occured in ConnectToPrevShow function!"),
                      forms::MsgBoxButtons::OkOnly, forms::MsgBoxIcon::Critical);
    }
}
