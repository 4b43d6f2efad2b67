/*
 * Keeps one show's stations and joined sessions beside its line board. The constructor resets the
 * board and then feeds the configured stations through addStation, the same path that later brings
 * a station back. Stations are marked absent rather than looked up as gone, so findStation sees
 * them all and findPresentStation filters. The member list holds each session at most once.
 */
#include "hubsim/world/Show.h"

#include "hubsim/world/Host.h"

#include <algorithm>

namespace hubsim {

Show::Show(Host& host, const ShowConfig& config, const Clock& clock, NextPolicy nextPolicy)
    : m_host(host)
    , m_name(config.name)
    , m_active(config.active)
    , m_password(config.password)
    , m_board(config.lines, config.hybrids, clock, nextPolicy) {
    m_board.reset();
    for (const auto& station : config.stations)
        addStation(station.name, station.mode);
}

const std::string& Show::hostName() const {
    return m_host.name();
}

bool Show::acceptsPassword(const std::string& given) const {
    return !m_password || *m_password == given;
}

Station* Show::findStation(const std::string& name) const {
    for (const auto& station : m_stations) {
        if (station->name == name)
            return station.get();
    }
    return nullptr;
}

Station* Show::findPresentStation(const std::string& name) const {
    Station* station = findStation(name);
    return station && station->present ? station : nullptr;
}

// Reuses a station already known by this name, so its place in the list and its attached session
// stay as they were; only mode and presence are set. A name configured twice therefore yields one
// station with the later mode.
Station& Show::addStation(const std::string& name, StationMode mode) {
    Station* station = findStation(name);
    if (!station) {
        // Each station is allocated on its own, so pointers handed out earlier survive growth of
        // the vector.
        m_stations.push_back(std::make_unique<Station>());
        station = m_stations.back().get();
        station->name = name;
    }
    station->mode = mode;
    station->present = true;
    return *station;
}

bool Show::isMember(SessionId session) const {
    return std::find(m_members.begin(), m_members.end(), session) != m_members.end();
}

void Show::addMember(SessionId session) {
    // Joining again keeps the session's first place in the order.
    if (!isMember(session))
        m_members.push_back(session);
}

void Show::removeMember(SessionId session) {
    std::erase(m_members, session);
}

} // namespace hubsim
