/*
 * Maps message ids to names and request names back to ids. Two tables, one per direction, hold the
 * names at the position of their id, so a lookup is a bounds check and an index. The pointers
 * returned are to string literals and stay valid for the whole run.
 */
#include "hubsim/wire/MessageIds.h"

#include <array>

namespace hubsim {
namespace {

// The position is the id, so the order must follow the request ids of the protocol. A name left
// out would still compile, but it shifts the ones after it and leaves a null pointer at the end.
constexpr std::array<const char*, 24> kRequestNames{
    "Login",
    "EnumerateShows",
    "EnumerateHostsForShow",
    "ChangeShow",
    "ConnectToShow",
    "EnumerateDirectors",
    "AttachToDirector",
    "AttachAsTalent",
    "PostBusyAllButton",
    "PostDelayDumpButton",
    "PostDialKey",
    "PostDropButton",
    "PostHoldButton",
    "PostLineButton",
    "PostMuteButton",
    "PostNextButton",
    "PostRecordButton",
    "PostSpeakerButton",
    "PostText",
    "PostTransferButton",
    "PostUpdateAll",
    "EnumerateShowsForHost",
    "PostMuteRinger",
    "PostAcousticAdapt",
};

// Same rule, with the order of EventId from 0 up. LoginReply is -1 and has no place here, so
// eventName answers for it.
constexpr std::array<const char*, 24> kEventNames{
    "EnumerateShowsCallback",
    "EnumerateHostsCallback",
    "EnumerateDirectorsCallback",
    "SendShowInfo",
    "SendMode",
    "SendShowChange",
    "SendRecord",
    "SendBusyAll",
    "SendTransfer",
    "SendMute",
    "SendRingMute",
    "SendDelayDump",
    "SendHandset",
    "SendSpeaker",
    "SendLineState",
    "SendSeizeLine",
    "SendRingLine",
    "SendDropLine",
    "SendAnswerLine",
    "SendSelectLine",
    "SendDialKey",
    "SendText",
    "SendError",
    "EnumerateShowsForHost",
};

} // namespace

const char* requestName(std::int32_t id) {
    if (id < 0 || id >= static_cast<std::int32_t>(kRequestNames.size()))
        return "?";
    return kRequestNames[static_cast<std::size_t>(id)];
}

// The name must match exactly, case included: "PostLineButton" gives 13. Event names are not
// searched.
std::int32_t requestIdNamed(const std::string& name) {
    for (std::size_t id = 0; id < kRequestNames.size(); ++id) {
        if (name == kRequestNames[id])
            return static_cast<std::int32_t>(id);
    }
    return -1;
}

const char* eventName(std::int32_t id) {
    if (id == static_cast<std::int32_t>(EventId::LoginReply))
        return "LoginReply";
    if (id < 0 || id >= static_cast<std::int32_t>(kEventNames.size()))
        return "?";
    return kEventNames[static_cast<std::size_t>(id)];
}

} // namespace hubsim
