/*
 * Finds configured shows and hosts by exact name, giving null when none matches; the pointers lead
 * into the vectors, so adding elements may invalidate them.
 */
#include "hubsim/world/ServerConfig.h"

namespace hubsim {

ShowConfig* ServerConfig::findShow(const std::string& host, const std::string& name) {
    for (auto& show : shows) {
        // Both parts must match, so two hosts may each have a show of the same name.
        if (show.host == host && show.name == name)
            return &show;
    }
    return nullptr;
}

HostConfig* ServerConfig::findHost(const std::string& name) {
    for (auto& host : hosts) {
        if (host.name == name)
            return &host;
    }
    return nullptr;
}

} // namespace hubsim
