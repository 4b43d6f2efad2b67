/*
 * Answers the requests for lists of shows, hosts and directors. A list goes out as one message per
 * entry, with a flag set on the last one. The entries are therefore collected or counted before
 * sending, since the last must be known. An empty list is still answered, by a single entry with a
 * blank name and the flag set, so the desk sees an end in either case. Nothing here changes the
 * world or the session.
 */
#include "hubsim/hub/ListRequests.h"

#include "hubsim/hub/Hub.h"
#include "hubsim/wire/Messages.h"
#include "hubsim/world/World.h"

#include <vector>

namespace hubsim {
namespace {

// The desk keeps at most this many stations of a show.
constexpr std::size_t kMaxDirectorEntries = 24;
// The name the desk skips in a director list.
constexpr const char* kDeskEntryName = "Scora2";

struct DirectorRow {
    std::string name;
    bool talent;
    bool free;
};

} // namespace

// Lists the shows of all hosts that are up, whether they are running or not; the entry carries
// that state. A name found on two hosts appears twice, told apart by the host name.
void enumerateShows(Hub& hub, Session& session, linkctl::CMsg2&) {
    std::vector<const Show*> shows;
    for (const auto& host : hub.world().hosts()) {
        if (!host->isUp())
            continue;
        for (const auto& show : host->shows())
            shows.push_back(show.get());
    }
    if (shows.empty()) {
        hub.send(session, *messages::showEntry("", false, false, "", true));
        return;
    }
    for (std::size_t i = 0; i < shows.size(); ++i) {
        const Show& show = *shows[i];
        hub.send(session, *messages::showEntry(show.name(), show.needsPassword(), show.isActive(),
                                               show.hostName(), i + 1 == shows.size()));
    }
}

// The heartbeat's probe: the hosts that run a show of that name now.
void enumerateHostsForShow(Hub& hub, Session& session, linkctl::CMsg2& request) {
    const std::string name = messages::textOf(request, linkctl::MsgFieldTag::Show);
    std::vector<std::string> hosts;
    for (const auto& host : hub.world().hosts()) {
        const Show* show = host->findShow(name);
        // All three conditions are needed: a host that is down, or has the show without running
        // it, is left out. A show that runs nowhere gives the blank entry.
        if (host->isUp() && show && show->isActive())
            hosts.push_back(host->name());
    }
    if (hosts.empty()) {
        hub.send(session, *messages::hostEntry("", true));
        return;
    }
    for (std::size_t i = 0; i < hosts.size(); ++i)
        hub.send(session, *messages::hostEntry(hosts[i], i + 1 == hosts.size()));
}

// Unlike the other lists, this one depends on the session's show, so a session that has not joined
// gets a status and no entries.
void enumerateDirectors(Hub& hub, Session& session, linkctl::CMsg2&) {
    if (!session.show) {
        hub.sendStatus(session, status::DirectorsNotJoined);
        return;
    }
    const Show& show = *session.show;
    std::vector<DirectorRow> rows;
    for (const auto& station : show.stations()) {
        if (station->present)
            rows.push_back(
                {station->name, station->mode == StationMode::Talent, station->isFree()});
    }
    // With this setting on, the other attached desks of the show are listed too, all under the
    // same fixed name and never as free. The asking desk and those not yet attached are left out.
    if (hub.world().listDesksAsScora2()) {
        for (SessionId id : show.members()) {
            const Session* other = hub.findSession(id);
            if (other && other != &session && other->attachment != Attachment::None)
                rows.push_back({kDeskEntryName, other->role() == StationMode::Talent, false});
        }
    }
    // The cut comes before sending, so the last flag falls on an entry that really goes out.
    // Stations were added first and are kept in preference to desks: with 20 stations and 6 desks,
    // the last 2 desks are dropped.
    if (rows.size() > kMaxDirectorEntries)
        rows.resize(kMaxDirectorEntries);
    if (rows.empty()) {
        hub.send(session, *messages::directorEntry("", false, false, true));
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        hub.send(session, *messages::directorEntry(rows[i].name, rows[i].talent, rows[i].free,
                                                   i + 1 == rows.size()));
}

// Every show configured on the host, running or not: the Change Show dialog.
void enumerateShowsForHost(Hub& hub, Session& session, linkctl::CMsg2& request) {
    const std::string name = messages::textOf(request, linkctl::MsgFieldTag::Host);
    const Host* host = hub.world().findHost(name);
    // An unknown host, one that is down and one without shows look the same to the desk: a single
    // blank entry.
    if (!host || !host->isUp() || host->shows().empty()) {
        hub.send(session, *messages::showForHost("", true));
        return;
    }
    const auto& shows = host->shows();
    for (std::size_t i = 0; i < shows.size(); ++i)
        hub.send(session, *messages::showForHost(shows[i]->name(), i + 1 == shows.size()));
}

} // namespace hubsim
