#pragma once

namespace linkctl {
class CMsg2;
}

namespace hubsim {

class Hub;
struct Session;

// The lists a desk asks for. Each is answered at once, one message per entry,
// the last marked; an empty list is one entry with an empty name, marked last,
// because the desk waits for that mark.

void enumerateShows(Hub& hub, Session& session, linkctl::CMsg2& request);
void enumerateHostsForShow(Hub& hub, Session& session, linkctl::CMsg2& request);
void enumerateDirectors(Hub& hub, Session& session, linkctl::CMsg2& request);
void enumerateShowsForHost(Hub& hub, Session& session, linkctl::CMsg2& request);

} // namespace hubsim
