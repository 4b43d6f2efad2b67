/*
 * Gives the message numbers of the protocol between desk and server, with one enumeration for each
 * direction. The two overlap, so a bare number means nothing until the direction is known: 1 from
 * a desk is EnumerateShows, while 1 from the server is EnumerateHostsCallback. Both ends must
 * agree on the values, so they cannot be renumbered here alone.
 */
#pragma once

#include <cstdint>

namespace hubsim {

// Requests a desk sends (id of the message).
enum class RequestId : std::int32_t {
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

// Messages the server sends to a desk.
enum class EventId : std::int32_t {
    LoginReply = -1,
    EnumerateShowsCallback = 0,
    EnumerateHostsCallback = 1,
    EnumerateDirectorsCallback = 2,
    SendShowInfo = 3,
    SendMode = 4,
    SendShowChange = 5,
    SendRecord = 6,
    SendBusyAll = 7,
    SendTransfer = 8,
    SendMute = 9,
    SendRingMute = 10,
    SendDelayDump = 11,
    SendHandset = 12,
    SendSpeaker = 13,
    SendLineState = 14,
    SendSeizeLine = 15,
    SendRingLine = 16,
    SendDropLine = 17,
    SendAnswerLine = 18,
    SendSelectLine = 19,
    SendDialKey = 20,
    SendText = 21,
    SendError = 22,
    EnumerateShowsForHost = 23,
};

// Must equal the highest RequestId, now PostAcousticAdapt, and has to grow when a request is added
// at the end.
constexpr std::int32_t kLastRequestId = 23;

// Names for traces; "?" outside the tables.
const char* requestName(std::int32_t id);
const char* eventName(std::int32_t id);

} // namespace hubsim
