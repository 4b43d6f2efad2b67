#pragma once

// The dispatch ids of IScora's methods and of the _IScoraEvents events: the
// numbers by which the desk calls the control and the control calls the desk's
// sink. An event's id is the received message's id plus one.

#include "platform/com/Dispatch.h"

namespace linkctl {

enum ScoraMethodId : DISPID {
    DispidConnect = 1,
    DispidDisconnect = 2,
    DispidEnumerateShows = 3,
    DispidEnumerateHostsForShow = 4,
    DispidChangeShow = 5,
    DispidConnectToShow = 6,
    DispidEnumerateDirectors = 7,
    DispidAttachToDirector = 8,
    DispidAttachAsTalent = 9,
    DispidPostBusyAllButton = 10,
    DispidPostDelayDumpButton = 11,
    DispidPostDialKey = 12,
    DispidPostDropButton = 13,
    DispidPostHoldButton = 14,
    DispidPostLineButton = 15,
    DispidPostMuteButton = 16,
    DispidPostNextButton = 17,
    DispidPostRecordButton = 18,
    DispidPostSpeakerButton = 19,
    DispidPostText = 20,
    DispidPostTransferButton = 21,
    DispidPostUpdateAll = 22,
    Dispid_DispatchMsg = 23,
    DispidOpenControl = 24,
    DispidCloseControl = 25,
    DispidEnumerateShowsForHost = 26,
    DispidPostMuteRinger = 27,
    DispidPostAcousticAdapt = 28,
};

enum ScoraEventId : DISPID {
    EventEnumerateShowsCallback = 1,
    EventEnumerateHostsCallback = 2,
    EventEnumerateDirectorsCallback = 3,
    EventSendShowInfo = 4,
    EventSendMode = 5,
    EventSendShowChange = 6,
    EventSendRecord = 7,
    EventSendBusyAll = 8,
    EventSendTransfer = 9,
    EventSendMute = 10,
    EventSendRingMute = 11,
    EventSendDelayDump = 12,
    EventSendHandset = 13,
    EventSendSpeaker = 14,
    EventSendLineState = 15,
    EventSendSeizeLine = 16,
    EventSendRingLine = 17,
    EventSendDropLine = 18,
    EventSendAnswerLine = 19,
    EventSendSelectLine = 20,
    EventSendDialKey = 21,
    EventSendText = 22,
    EventSendError = 23,
    EventEnumerateShowsForHostCallback = 24,
};

} // namespace linkctl
