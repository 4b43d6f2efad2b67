/*
 * Stamps each trace line once and hands the same text to the log and the subscribers, in the order
 * they subscribed.
 */
#include "hubsim/wire/Tracer.h"

#include "hubsim/base/Log.h"

#include <cstdio>
#include <vector>

namespace hubsim {

// Ids count up from 1 and are not reused, so an old id cannot remove a later subscriber.
int Tracer::subscribe(Subscriber subscriber) {
    const int id = m_nextId++;
    m_subscribers.emplace(id, std::move(subscriber));
    return id;
}

void Tracer::unsubscribe(int id) {
    m_subscribers.erase(id);
}

void Tracer::line(const std::string& text) {
    const std::string stamped = Log::timestamp() + " " + text;
    if (m_toLog)
        std::fprintf(stderr, "%s\n", stamped.c_str());
    // A subscriber may leave while it is being told (its client went away).
    std::vector<int> ids;
    for (const auto& entry : m_subscribers)
        ids.push_back(entry.first);
    for (int id : ids) {
        const auto found = m_subscribers.find(id);
        if (found != m_subscribers.end())
            found->second(stamped);
    }
}

} // namespace hubsim
