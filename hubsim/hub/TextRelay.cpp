#include "hubsim/hub/TextRelay.h"

#include "hubsim/hub/Hub.h"
#include "hubsim/wire/Messages.h"
#include "hubsim/world/World.h"

#include "linkctl/transport/FrameFormat.h"

#include <string>

namespace hubsim {
namespace {

using linkctl::MsgFieldTag;

// A relayed text with every other field: header 6, SSN_ 9, TTYP 9, LINE 9 and
// the TEXT field's 7 bytes around the text itself.
constexpr std::size_t kTextOverhead = 40;
constexpr std::size_t kMaxTextBytes = linkctl::MaxReceivedPayload - kTextOverhead;

} // namespace

void relayText(Hub& hub, Session& session, linkctl::CMsg2& request) {
    if (!session.show || !session.show->host().isUp())
        return;
    const std::int32_t type = request.GetInt(MsgFieldTag::TextType);
    if (type == texttype::HBDisconnect)
        return;
    const std::int32_t line = request.GetInt(MsgFieldTag::Line);
    std::string_view bytes = messages::bytesOf(request, MsgFieldTag::Text);
    std::string cut;
    if (bytes.size() > kMaxTextBytes) {
        // The desk's reader takes no larger frame: cut, keeping a terminator.
        cut.assign(bytes.substr(0, kMaxTextBytes - 1));
        cut += '\0';
        bytes = cut;
    }
    hub.relayToMembers(*session.show, *messages::text(type, bytes, line), session.id);
}

} // namespace hubsim
