/*
 * Builds the hosts and their shows from the configuration and answers logins and lookups by name.
 * The constructor creates the hosts before the shows, because each show is handed to the host that
 * findHost returns for it. Later lookups go from host to show and give null when either is
 * unknown.
 */
#include "hubsim/world/World.h"

namespace hubsim {

World::World(const ServerConfig& config, const Clock& clock)
    : m_users(config.users)
    , m_listDesksAsScora2(config.listDesksAsScora2)
    , m_sessionsPerUser(config.sessionsPerUser) {
    const NextPolicy nextPolicy =
        config.nextDropsCurrent ? NextPolicy::DropCurrent : NextPolicy::HoldCurrent;
    for (const auto& host : config.hosts)
        m_hosts.push_back(std::make_unique<Host>(host.name, host.up));
    for (const auto& show : config.shows) {
        // A show that names no configured host is left out.
        if (Host* host = findHost(show.host))
            host->addShow(show, clock, nextPolicy);
    }
}

bool World::acceptsLogin(const std::string& user, const std::string& password) const {
    if (m_users.empty())
        return true;
    for (const auto& known : m_users) {
        // Name and password must match within the same entry; one user's password does not open
        // another user's name.
        if (known.name == user && known.password == password)
            return true;
    }
    return false;
}

Host* World::findHost(const std::string& name) const {
    for (const auto& host : m_hosts) {
        // Hosts are held by unique_ptr, so the returned pointer does not depend on where the
        // vector keeps its elements.
        if (host->name() == name)
            return host.get();
    }
    return nullptr;
}

Show* World::findShow(const std::string& host, const std::string& show) const {
    const Host* found = findHost(host);
    return found ? found->findShow(show) : nullptr;
}

} // namespace hubsim
