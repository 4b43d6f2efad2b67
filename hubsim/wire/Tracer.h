#pragma once

#include <functional>
#include <map>
#include <string>

namespace hubsim {

// The frame trace: one line per message in or out, to the log and to every
// control client that asked for it. Event-loop thread only.
class Tracer {
public:
    using Subscriber = std::function<void(const std::string& line)>;

    void setToLog(bool toLog) { m_toLog = toLog; }
    int subscribe(Subscriber subscriber);
    void unsubscribe(int id);
    bool isSubscribed(int id) const { return m_subscribers.count(id) != 0; }

    bool enabled() const { return m_toLog || !m_subscribers.empty(); }
    // Stamps the line with the time of day and hands it out.
    void line(const std::string& text);

private:
    bool m_toLog = false;
    std::map<int, Subscriber> m_subscribers;
    int m_nextId = 1;
};

} // namespace hubsim
