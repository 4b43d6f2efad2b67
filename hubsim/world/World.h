#pragma once

#include "hubsim/world/Host.h"
#include "hubsim/world/ServerConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace hubsim {

class Clock;

// Everything the telephone side knows: users, hosts, shows and stations, built
// from the configuration. Shows and stations are never destroyed while the
// server runs, so sessions may point at them. Event-loop thread only.
class World {
public:
    World(const ServerConfig& config, const Clock& clock);

    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // With no users configured every login is accepted.
    bool acceptsLogin(const std::string& user, const std::string& password) const;

    const std::vector<std::unique_ptr<Host>>& hosts() const { return m_hosts; }
    Host* findHost(const std::string& name) const;
    Show* findShow(const std::string& host, const std::string& show) const;

    bool listDesksAsScora2() const { return m_listDesksAsScora2; }
    int sessionsPerUser() const { return m_sessionsPerUser; }

private:
    std::vector<UserConfig> m_users;
    std::vector<std::unique_ptr<Host>> m_hosts;
    bool m_listDesksAsScora2;
    int m_sessionsPerUser;
};

} // namespace hubsim
