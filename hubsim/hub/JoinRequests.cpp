/*
 * Moves a session into a show and attaches it there, as a director's station or as talent. The
 * handlers test their conditions in order and answer the first that fails with its own status,
 * before anything is changed, so a refused desk keeps the show and attachment it had. Connecting
 * or changing comes first, since attaching needs a joined show. Entering a show clears the
 * attachment, so the desk has to attach again afterwards.
 */
#include "hubsim/hub/JoinRequests.h"

#include "hubsim/base/Log.h"
#include "hubsim/hub/Hub.h"
#include "hubsim/wire/Messages.h"
#include "hubsim/world/World.h"

namespace hubsim {
namespace {

using linkctl::MsgFieldTag;

// Reads the show from the session, so it may be called only once the session has joined.
void acknowledgeJoin(Hub& hub, Session& session, const StatusCode& code) {
    const Show& show = *session.show;
    hub.sendStatus(session, code);
    hub.send(session, *messages::showInfo(show.lineCount(), show.hybridCount()));
    Log::line(sessionName(session.id) + " joined " + show.name() + " on " + show.hostName());
}

} // namespace

void connectToShow(Hub& hub, Session& session, linkctl::CMsg2& request) {
    const std::string name = messages::textOf(request, MsgFieldTag::Show);
    const std::string password = messages::textOf(request, MsgFieldTag::Pass);
    const std::string hostName = messages::textOf(request, MsgFieldTag::Host);
    const Host* host = hub.world().findHost(hostName);
    // An unknown host, a host that is down and an unknown show all end in the same "not found"
    // answer.
    Show* show = host && host->isUp() ? host->findShow(name) : nullptr;
    if (!show) {
        hub.sendStatus(session, status::ConnectShowNotFound);
        return;
    }
    if (!show->isActive()) {
        hub.sendStatus(session, status::ConnectShowInactive);
        return;
    }
    if (!show->acceptsPassword(password)) {
        hub.sendStatus(session, status::ConnectBadPassword);
        return;
    }
    hub.join(session, *show);
    acknowledgeJoin(hub, session, status::ShowConnected);
}

// A change names no host: it stays on the host of the show joined. A show that
// is not running there takes the place of the one that is, and its desks follow.
void changeShow(Hub& hub, Session& session, linkctl::CMsg2& request) {
    if (!session.show) {
        hub.sendStatus(session, status::ChangeNotJoined);
        return;
    }
    const std::string name = messages::textOf(request, MsgFieldTag::Show);
    const std::string password = messages::textOf(request, MsgFieldTag::Pass);
    // The host is taken from the show joined now. While it is down no name is found, not even that
    // of the current show.
    Host& host = session.show->host();
    Show* target = host.isUp() ? host.findShow(name) : nullptr;
    if (!target) {
        hub.sendStatus(session, status::ChangeShowNotFound);
        return;
    }
    if (!target->acceptsPassword(password)) {
        hub.sendStatus(session, status::ChangeBadPassword);
        return;
    }
    Show& current = *session.show;
    // If the target already runs, only this session moves and the other desks stay. The same
    // branch takes the current show, as a plain join again. Otherwise the host switches shows, and
    // passing the session as requester keeps it from getting the change notice: its answer is the
    // status below.
    if (target->isActive() || target == &current)
        hub.join(session, *target);
    else
        hub.switchShow(current, *target, &session);
    acknowledgeJoin(hub, session, status::ShowChanged);
}

void attachToDirector(Hub& hub, Session& session, linkctl::CMsg2& request) {
    if (!session.show) {
        hub.sendStatus(session, status::AttachNotJoined);
        return;
    }
    const std::string name = messages::textOf(request, MsgFieldTag::DirectorName);
    Station* station = session.show->findPresentStation(name);
    if (!station) {
        hub.sendStatus(session, status::DirectorNotFound);
        return;
    }
    // A station held by this very session passes, so repeating the request succeeds.
    if (!station->isFree() && station->attached != session.id) {
        hub.sendStatus(session, status::DirectorNotFree);
        return;
    }
    // The old station is released before the new one is claimed. In the other order, a desk
    // attaching again to its own station would clear the claim it had just made.
    hub.releaseStation(session);
    station->attached = session.id;
    session.station = station;
    session.attachment = Attachment::Station;
    hub.sendStatus(session, status::AttachedToDirector);
}

void attachAsTalent(Hub& hub, Session& session, linkctl::CMsg2&) {
    if (!session.show) {
        hub.sendStatus(session, status::TalentNotJoined);
        return;
    }
    // Frees a station the session may hold, so that another desk can attach to it.
    hub.releaseStation(session);
    session.attachment = Attachment::Talent;
    hub.sendStatus(session, status::AttachedAsTalent);
}

} // namespace hubsim
