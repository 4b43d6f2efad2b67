#pragma once

#include "hubsim/hub/Session.h"
#include "hubsim/wire/StatusCodes.h"
#include "hubsim/world/LineBoard.h"

#include <map>
#include <string>

namespace linkctl {
class CMsg2;
}

namespace hubsim {

class Host;
class Outbox;
class Show;
class World;

// The server's side of the protocol, without sockets: the sessions, what each
// request does to the world, and who is told what. The request handlers and
// the control port share its operations. Messages go out through the Outbox in
// the order they are made, so every member of a show sees one order of events.
// Event-loop thread only.
class Hub {
public:
    enum class Verdict { Handled, Refused };

    Hub(World& world, Outbox& outbox);

    Hub(const Hub&) = delete;
    Hub& operator=(const Hub&) = delete;

    void sessionOpened(SessionId id, const std::string& peer);
    // The session's socket is gone: it leaves its show and frees its station; no one is told.
    void sessionClosed(SessionId id);
    // Refused: the request cannot be part of the protocol and the session is to be closed.
    Verdict handle(SessionId id, linkctl::CMsg2& request);

    World& world() { return m_world; }
    Outbox& outbox() { return m_outbox; }
    Session* findSession(SessionId id);
    const std::map<SessionId, Session>& sessions() const { return m_sessions; }

    void send(const Session& session, const linkctl::CMsg2& message);
    void sendStatus(const Session& session, const StatusCode& code);
    void sendToMembers(const Show& show, const linkctl::CMsg2& message);
    // A member's text to every other member of its show.
    void relayToMembers(const Show& show, const linkctl::CMsg2& message, SessionId sender);
    // The board's notices to the members of the show (or to the one session a
    // notice names); nothing while the show's host is down.
    void deliver(const Show& show, const LineBoard::Events& events);
    // The same notices, every one to this session alone.
    void deliverTo(const Session& session, const LineBoard::Events& events);

    // Makes the session a member of the show, not yet attached, after leaving its old show.
    void join(Session& session, Show& show);
    void leaveShow(Session& session);
    void releaseStation(Session& session);
    // A desk's full update: show info, its station's mode, every line, the studio switches.
    void fullUpdate(Session& session);
    // The station goes away: its desk is told (HB_Disconnect) and carries on as talent.
    void loseStation(Station& station);
    // The host stops running `from` and runs `to`: calls of `from` end, its members
    // move over. The requester, if any, is moved without being told.
    void switchShow(Show& from, Show& to, Session* requester);
    void setHostUp(Host& host, bool up);
    // The next request with this id, from any desk, is answered with this
    // status instead of being served (a race the desk must survive, on cue).
    void refuseNext(std::int32_t requestId, std::int32_t number, std::string text);

private:
    void login(Session& session, linkctl::CMsg2& request);
    // The sessions logged in as this user, but for one.
    int sessionsOf(const std::string& user, SessionId besides) const;

    World& m_world;
    Outbox& m_outbox;
    std::map<SessionId, Session> m_sessions;
    struct Refusal {
        std::int32_t number;
        std::string text;
    };
    std::map<std::int32_t, Refusal> m_refusals;
};

} // namespace hubsim
