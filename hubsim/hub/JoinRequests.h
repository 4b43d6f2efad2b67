#pragma once

namespace linkctl {
class CMsg2;
}

namespace hubsim {

class Hub;
struct Session;

// Joining a show and attaching to it. Every request here is answered with one
// status (message 22), an acknowledgement or a refusal, since the desk waits
// for it; an accepted join is followed at once by the show's info.

void connectToShow(Hub& hub, Session& session, linkctl::CMsg2& request);
void changeShow(Hub& hub, Session& session, linkctl::CMsg2& request);
void attachToDirector(Hub& hub, Session& session, linkctl::CMsg2& request);
void attachAsTalent(Hub& hub, Session& session, linkctl::CMsg2& request);

} // namespace hubsim
