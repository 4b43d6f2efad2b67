#pragma once

#include "hubsim/world/DeskControls.h"
#include "hubsim/world/SessionId.h"
#include "hubsim/world/Station.h"

#include <string>

namespace hubsim {

class Show;

// How a member of a show is attached: not yet, to a director station, or as
// talent without one (passive desks attach this way too).
enum class Attachment { None, Station, Talent };

// What the server knows about one connected desk. The show and station it
// points at live as long as the world.
struct Session {
    SessionId id = kNoSession;
    std::string peer;
    bool loggedIn = false;
    std::string user;
    Show* show = nullptr; // the show joined, or none
    Attachment attachment = Attachment::None;
    Station* station = nullptr; // with Attachment::Station
    DeskControls controls;

    // A desk attached to a station works in the station's mode; any other as talent.
    StationMode role() const {
        return attachment == Attachment::Station && station ? station->mode : StationMode::Talent;
    }
    Actor actor() { return Actor{id, role(), &controls}; }
};

const char* attachmentName(const Session& session);
// How the log, the trace and the control port name a session: "s3".
std::string sessionName(SessionId id);

} // namespace hubsim
