/*
 * Keeps the sessions, dispatches their requests and sends out the results. A request passes
 * through handle, which checks the session, the id range and the login before it picks a handler
 * from a table indexed by request id. Handlers change the world and come back to the hub's
 * operations to send replies or deliver a board's events. Membership and attachment are recorded
 * on both sides, in the session and in the show or station, so changes go through join, leaveShow
 * and releaseStation to keep the two in step.
 */
#include "hubsim/hub/Hub.h"

#include "hubsim/base/Log.h"
#include "hubsim/hub/JoinRequests.h"
#include "hubsim/hub/ListRequests.h"
#include "hubsim/hub/Outbox.h"
#include "hubsim/hub/StudioRequests.h"
#include "hubsim/hub/TextRelay.h"
#include "hubsim/wire/MessageIds.h"
#include "hubsim/wire/Messages.h"
#include "hubsim/world/Host.h"
#include "hubsim/world/World.h"

#include <array>
#include <utility>

namespace hubsim {
namespace {

using Handler = void (*)(Hub&, Session&, linkctl::CMsg2&);

// Requests 1 to 23; the login is the hub's own.
constexpr std::array<Handler, kLastRequestId + 1> kHandlers{
    nullptr, // Login
    enumerateShows,
    enumerateHostsForShow,
    changeShow,
    connectToShow,
    enumerateDirectors,
    attachToDirector,
    attachAsTalent,
    pressBusyAll,
    pressDelayDump,
    pressDialKey,
    pressDrop,
    pressHold,
    pressLine,
    pressMute,
    pressNext,
    pressRecord,
    pressSpeaker,
    relayText,
    pressTransfer,
    updateAll,
    enumerateShowsForHost,
    muteRinger,
    acousticAdapt,
};

} // namespace

Hub::Hub(World& world, Outbox& outbox)
    : m_world(world)
    , m_outbox(outbox) {}

void Hub::sessionOpened(SessionId id, const std::string& peer) {
    Session& session = m_sessions[id];
    session.id = id;
    session.peer = peer;
}

// The show and the station refer to the session by id, so it must leave them before its entry is
// erased. An unknown id is ignored.
void Hub::sessionClosed(SessionId id) {
    const auto found = m_sessions.find(id);
    if (found == m_sessions.end())
        return;
    leaveShow(found->second);
    m_sessions.erase(found);
}

Hub::Verdict Hub::handle(SessionId id, linkctl::CMsg2& request) {
    Session* session = findSession(id);
    if (!session)
        return Verdict::Handled;
    const std::int32_t requestId = request.GetId();
    // This check guards the table lookup below: an id outside 0 to kLastRequestId would index past
    // the array. It is the only case that yields Refused.
    if (requestId < 0 || requestId > kLastRequestId) {
        Log::line(sessionName(session->id) + ": unknown request " + std::to_string(requestId));
        return Verdict::Refused;
    }
    // Login comes before the logged-in test, since otherwise no session could ever pass that test.
    if (requestId == static_cast<std::int32_t>(RequestId::Login)) {
        login(*session, request);
        return Verdict::Handled;
    }
    if (!session->loggedIn) {
        Log::line(sessionName(session->id) + ": " + requestName(requestId) +
                  " before a login, ignored");
        return Verdict::Handled;
    }
    // A prepared refusal is looked up only after the login test, so a request from a session not
    // logged in does not use it up. It serves once, and is erased after sending because the status
    // is built from its text.
    if (const auto refusal = m_refusals.find(requestId); refusal != m_refusals.end()) {
        send(*session, *messages::status(refusal->second.number, refusal->second.text));
        m_refusals.erase(refusal);
        return Verdict::Handled;
    }
    kHandlers[static_cast<std::size_t>(requestId)](*this, *session, request);
    return Verdict::Handled;
}

// A second refusal for the same id replaces the first; they do not queue.
void Hub::refuseNext(std::int32_t requestId, std::int32_t number, std::string text) {
    m_refusals[requestId] = Refusal{number, std::move(text)};
}

Session* Hub::findSession(SessionId id) {
    const auto found = m_sessions.find(id);
    return found == m_sessions.end() ? nullptr : &found->second;
}

void Hub::send(const Session& session, const linkctl::CMsg2& message) {
    m_outbox.send(session.id, message);
}

void Hub::sendStatus(const Session& session, const StatusCode& code) {
    send(session, *messages::status(code.number, code.text));
}

void Hub::sendToMembers(const Show& show, const linkctl::CMsg2& message) {
    m_outbox.sendToMany(show.members(), message);
}

// The sender is left out of the readers but passed to the outbox separately.
void Hub::relayToMembers(const Show& show, const linkctl::CMsg2& message, SessionId sender) {
    std::vector<SessionId> readers;
    readers.reserve(show.members().size());
    for (SessionId member : show.members()) {
        if (member != sender)
            readers.push_back(member);
    }
    m_outbox.relayToMany(sender, readers, message);
}

void Hub::deliver(const Show& show, const LineBoard::Events& events) {
    if (!show.host().isUp())
        return;
    for (const auto& event : events) {
        const auto message = messages::fromEvent(event.body);
        // An event without a named session goes to all members. One that names a session is
        // dropped if that session is no longer a member of this show.
        if (event.only == kNoSession)
            sendToMembers(show, *message);
        else if (show.isMember(event.only))
            m_outbox.send(event.only, *message);
    }
}

void Hub::deliverTo(const Session& session, const LineBoard::Events& events) {
    for (const auto& event : events)
        send(session, *messages::fromEvent(event.body));
}

// Leaving first also covers joining the same show again: the session is removed, its station is
// freed and it is added anew. Callers that want to keep an attachment must set it after this call.
void Hub::join(Session& session, Show& show) {
    leaveShow(session);
    session.show = &show;
    session.attachment = Attachment::None;
    show.addMember(session.id);
}

void Hub::leaveShow(Session& session) {
    releaseStation(session);
    if (session.show)
        session.show->removeMember(session.id);
    session.show = nullptr;
    session.attachment = Attachment::None;
}

// The station is cleared only if it still names this session, so another desk's claim is left
// alone. A talent attachment stays as it is; only a station attachment falls back to None.
void Hub::releaseStation(Session& session) {
    if (session.station && session.station->attached == session.id)
        session.station->attached = kNoSession;
    session.station = nullptr;
    if (session.attachment == Attachment::Station)
        session.attachment = Attachment::None;
}

// The session must have joined a show, since the pointer is used unchecked. The line and hybrid
// counts go out before the states of the lines.
void Hub::fullUpdate(Session& session) {
    Show& show = *session.show;
    send(session, *messages::showInfo(show.lineCount(), show.hybridCount()));
    // A desk without a station has no entry for a mode to land in.
    if (session.attachment == Attachment::Station && session.station)
        send(session, *messages::mode(session.station->mode == StationMode::Talent));
    LineBoard::Events events;
    show.board().reportAll(events);
    deliverTo(session, events);
}

void Hub::loseStation(Station& station) {
    station.present = false;
    // The id is saved before it is cleared, because it is needed to find the desk. With no such
    // session there is no one to tell.
    const SessionId attached = station.attached;
    station.attached = kNoSession;
    Session* session = findSession(attached);
    if (!session)
        return;
    session->station = nullptr;
    session->attachment = Attachment::Talent;
    send(*session, *messages::text(texttype::HBDisconnect, station.name + std::string(1, '\0'), 0));
}

// Activity is switched and the old board reset before anyone moves, so the full updates below
// already describe the new show.
void Hub::switchShow(Show& from, Show& to, Session* requester) {
    from.setActive(false);
    to.setActive(true);
    from.board().reset();
    // This must be a copy: join removes each session from the old show's members while the loop
    // runs.
    const std::vector<SessionId> moving = from.members();
    for (SessionId id : moving) {
        Session* member = findSession(id);
        if (!member || member == requester)
            continue;
        // The station and attachment are read before join, which clears both. A desk that held a
        // station becomes talent; the others get their former attachment back.
        Station* lost = member->attachment == Attachment::Station ? member->station : nullptr;
        const Attachment attachment = lost ? Attachment::Talent : member->attachment;
        join(*member, to);
        member->attachment = attachment;
        // The change notice goes first, so that the full update after it is read as the new
        // show's.
        send(*member, *messages::showChange(to.name(), from.name()));
        fullUpdate(*member);
        // Its station belonged to the old show: the desk falls back to passive.
        if (lost)
            send(*member,
                 *messages::text(texttype::HBDisconnect, lost->name + std::string(1, '\0'), 0));
    }
    if (requester)
        join(*requester, to);
}

// Setting the state a host already has does nothing, so a repeated "up" does not wipe running
// calls. Coming up resets the boards of all its shows; going down leaves boards and members as
// they are.
void Hub::setHostUp(Host& host, bool up) {
    if (host.isUp() == up)
        return;
    host.setUp(up);
    if (!up)
        return;
    for (const auto& show : host.shows())
        show->board().reset();
}

// Leaving out the asking session lets a desk log in again without counting against itself. With a
// limit of 2 and one other session of that user, the count is 1 and the login passes.
int Hub::sessionsOf(const std::string& user, SessionId besides) const {
    int count = 0;
    for (const auto& [id, session] : m_sessions)
        count += id != besides && session.loggedIn && session.user == user ? 1 : 0;
    return count;
}

void Hub::login(Session& session, linkctl::CMsg2& request) {
    const std::string user = messages::textOf(request, linkctl::MsgFieldTag::User);
    const std::string password = messages::textOf(request, linkctl::MsgFieldTag::Pass);
    const bool known = m_world.acceptsLogin(user, password);
    const bool accepted = known && sessionsOf(user, session.id) < m_world.sessionsPerUser();
    // A refused login also ends an earlier one: the session leaves its show and is no longer
    // logged in. An accepted repeat keeps the show it had.
    if (!accepted)
        leaveShow(session);
    session.loggedIn = accepted;
    // The name is stored even after a refusal, but sessionsOf counts only sessions that are logged
    // in.
    session.user = user;
    Log::line(sessionName(session.id) + " from " + session.peer + ": login of '" +
              Log::deskText(user) + "' " +
              (accepted ? "accepted"
               : known  ? "refused: the user has " + std::to_string(m_world.sessionsPerUser()) +
                             " sessions already"
                        : "refused"));
    send(session, *messages::loginReply(accepted));
}

} // namespace hubsim
