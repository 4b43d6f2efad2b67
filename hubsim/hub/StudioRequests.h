#pragma once

namespace linkctl {
class CMsg2;
}

namespace hubsim {

class Hub;
struct Session;

// The buttons of a desk: line, hold, drop, next, the studio switches, the dial
// keys, and the desk's own switches (mute, speaker, transfer). The desk waits
// for none of them; it shows only what comes back. A press from a desk that is
// not in a show, or whose host is down, does nothing.

void pressBusyAll(Hub& hub, Session& session, linkctl::CMsg2& request);
void pressDelayDump(Hub& hub, Session& session, linkctl::CMsg2& request);
void pressDialKey(Hub& hub, Session& session, linkctl::CMsg2& request);
void pressDrop(Hub& hub, Session& session, linkctl::CMsg2& request);
void pressHold(Hub& hub, Session& session, linkctl::CMsg2& request);
void pressLine(Hub& hub, Session& session, linkctl::CMsg2& request);
void pressMute(Hub& hub, Session& session, linkctl::CMsg2& request);
void pressNext(Hub& hub, Session& session, linkctl::CMsg2& request);
void pressRecord(Hub& hub, Session& session, linkctl::CMsg2& request);
void pressSpeaker(Hub& hub, Session& session, linkctl::CMsg2& request);
void pressTransfer(Hub& hub, Session& session, linkctl::CMsg2& request);
void muteRinger(Hub& hub, Session& session, linkctl::CMsg2& request);
void acousticAdapt(Hub& hub, Session& session, linkctl::CMsg2& request);
// The desk's full update: show info, its mode, every line and switch, to it alone.
void updateAll(Hub& hub, Session& session, linkctl::CMsg2& request);

} // namespace hubsim
