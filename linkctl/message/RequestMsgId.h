#pragma once

// The ids of the request messages that a desk sends to the server: a fact of the
// link protocol, shared by the link control and the server stand-in.

#include <cstdint>

namespace linkctl {

enum class RequestMsgId : std::int32_t {
    Login = 0,
    EnumerateShows = 1,
    EnumerateHostsForShow = 2,
    ChangeShow = 3,
    ConnectToShow = 4,
    EnumerateDirectors = 5,
    AttachToDirector = 6,
    AttachAsTalent = 7,
    PostBusyAllButton = 8,
    PostDelayDumpButton = 9,
    PostDialKey = 10,
    PostDropButton = 11,
    PostHoldButton = 12,
    PostLineButton = 13,
    PostMuteButton = 14,
    PostNextButton = 15,
    PostRecordButton = 16,
    PostSpeakerButton = 17,
    PostText = 18,
    PostTransferButton = 19,
    PostUpdateAll = 20,
    EnumerateShowsForHost = 21,
    PostMuteRinger = 22,
    PostAcousticAdapt = 23,
};

} // namespace linkctl
