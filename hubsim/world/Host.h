#pragma once

#include "hubsim/world/Show.h"

#include <memory>
#include <string>
#include <vector>

namespace hubsim {

// A telephone-system host and its shows, in configuration order. A host that
// is down lists nothing and answers for none of its shows.
class Host {
public:
    explicit Host(std::string name, bool up);

    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    const std::string& name() const { return m_name; }
    bool isUp() const { return m_up; }
    void setUp(bool up) { m_up = up; }

    const std::vector<std::unique_ptr<Show>>& shows() const { return m_shows; }
    Show* findShow(const std::string& name) const;
    Show& addShow(const ShowConfig& config, const Clock& clock, NextPolicy nextPolicy);

private:
    std::string m_name;
    bool m_up;
    std::vector<std::unique_ptr<Show>> m_shows;
};

} // namespace hubsim
