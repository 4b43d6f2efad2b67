/*
 * Owns a host's shows through unique_ptr, so a Show keeps its address when the vector grows and
 * the pointers and references handed out stay valid.
 */
#include "hubsim/world/Host.h"

namespace hubsim {

Host::Host(std::string name, bool up)
    : m_name(std::move(name))
    , m_up(up) {}

Show* Host::findShow(const std::string& name) const {
    for (const auto& show : m_shows) {
        if (show->name() == name)
            return show.get();
    }
    return nullptr;
}

Show& Host::addShow(const ShowConfig& config, const Clock& clock, NextPolicy nextPolicy) {
    m_shows.push_back(std::make_unique<Show>(*this, config, clock, nextPolicy));
    return *m_shows.back();
}

} // namespace hubsim
