#include "hubsim/hub/Session.h"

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

std::string sessionName(SessionId id) {
    // Appended, not "s" + std::to_string(id): GCC 12 warns about that
    // concatenation (-Wrestrict) where it is inlined.
    std::string name = "s";
    name += std::to_string(id);
    return name;
}

} // namespace hubsim
