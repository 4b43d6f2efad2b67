#pragma once

#include "linkctl/message/RequestMsgId.h"

#include <cstdint>
#include <string>

namespace hubsim {

// Requests a desk sends (id of the message): the link protocol's own table.
using RequestId = linkctl::RequestMsgId;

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

constexpr std::int32_t kLastRequestId = 23;

// Names for traces; "?" outside the tables.
const char* requestName(std::int32_t id);
// The request's id by its name; -1 for none.
std::int32_t requestIdNamed(const std::string& name);
const char* eventName(std::int32_t id);

} // namespace hubsim
