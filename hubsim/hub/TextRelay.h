#pragma once

namespace linkctl {
class CMsg2;
}

namespace hubsim {

class Hub;
struct Session;

// Passes a desk's text (caller fields, chat, the caller-data handshake) to
// every other desk of its show, bytes unchanged and never back to the sender:
// an echo would make a joining desk answer itself and wipe the others' caller
// data. Texts of the server-only type and texts from outside a show are dropped.
// Relayed texts are the one thing a desk may be held back for, while they
// pile up in front of a slow reader.
void relayText(Hub& hub, Session& session, linkctl::CMsg2& request);

} // namespace hubsim
