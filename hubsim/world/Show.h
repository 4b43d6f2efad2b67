#pragma once

#include "hubsim/world/LineBoard.h"
#include "hubsim/world/ServerConfig.h"
#include "hubsim/world/SessionId.h"
#include "hubsim/world/Station.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hubsim {

class Host;

// One show of a host: its lines, its director stations and the sessions that
// joined it (in the order they joined). Lives as long as the world.
class Show {
public:
    Show(Host& host, const ShowConfig& config, const Clock& clock, NextPolicy nextPolicy);

    Show(const Show&) = delete;
    Show& operator=(const Show&) = delete;

    Host& host() const { return m_host; }
    const std::string& hostName() const;
    const std::string& name() const { return m_name; }
    int lineCount() const { return m_board.lineCount(); }
    int hybridCount() const { return m_board.hybridCount(); }
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    bool needsPassword() const { return m_password.has_value(); }
    // A show without a password takes anything; one with a password only that
    // exact text (case and blanks count).
    bool acceptsPassword(const std::string& given) const;

    LineBoard& board() { return m_board; }
    const LineBoard& board() const { return m_board; }

    // Stations in configuration order, present or not.
    const std::vector<std::unique_ptr<Station>>& stations() const { return m_stations; }
    Station* findStation(const std::string& name) const;
    Station* findPresentStation(const std::string& name) const;
    // Brings a station (back) with the given mode.
    Station& addStation(const std::string& name, StationMode mode);

    const std::vector<SessionId>& members() const { return m_members; }
    bool isMember(SessionId session) const;
    void addMember(SessionId session);
    void removeMember(SessionId session);

private:
    Host& m_host;
    std::string m_name;
    bool m_active;
    std::optional<std::string> m_password;
    LineBoard m_board;
    std::vector<std::unique_ptr<Station>> m_stations;
    std::vector<SessionId> m_members;
};

} // namespace hubsim
