/*
 * Names a session's attachment for display, with "?" for a value outside the enumeration.
 */
#include "hubsim/Session.h"

namespace hubsim {

const char* attachmentName(const Session& session) {
    switch (session.attachment) {
    case Attachment::None:
        return "none";
    case Attachment::Station:
        return "station";
    case Attachment::Talent:
        return "talent";
    }
    return "?";
}

} // namespace hubsim
