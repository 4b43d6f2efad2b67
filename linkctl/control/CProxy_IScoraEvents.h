#pragma once

// The connection point of _IScoraEvents on the control, with one raising
// operation per event. Texts are wide strings (a null one stays null), integers
// and bools 32-bit integers, in the event's argument order. Every advised sink
// gets each event, in the order of its slot; what a sink returns is dropped.
//
// Lifetime: a member of CScora; its references are the control's.
// Thread: the control's apartment (the desk's thread).

#include "platform/com/Bstr.h"
#include "platform/com/EventSource.h"

namespace linkctl {

class CProxy_IScoraEvents {
public:
    explicit CProxy_IScoraEvents(IUnknown& control);

    com::EventSource& connectionPoint() { return m_events; }

    void Fire_EnumerateShowsCallback(BSTR showName, LONG requiresPass, LONG isActive,
                                     BSTR hostName, LONG isLast);
    void Fire_EnumerateHostsCallback(BSTR hostName, LONG isLast);
    void Fire_EnumerateDirectorsCallback(LONG session, BSTR directorName, LONG isTalent,
                                         LONG isFree, LONG isLast);
    void Fire_SendShowInfo(LONG session, LONG maxLines, LONG hybrids);
    void Fire_SendMode(LONG session, LONG talent);
    void Fire_SendShowChange(LONG session, BSTR newShowName, BSTR oldShowName);
    void Fire_SendRecord(LONG session, LONG on);
    void Fire_SendBusyAll(LONG session, LONG on);
    void Fire_SendTransfer(LONG session, LONG on);
    void Fire_SendMute(LONG session, LONG on);
    void Fire_SendRingMute(LONG session, LONG on);
    void Fire_SendDelayDump(LONG session, LONG on);
    void Fire_SendHandset(LONG session, LONG on);
    void Fire_SendSpeaker(LONG session, LONG on);
    void Fire_SendLineState(LONG session, LONG line, LONG column, LONG lineState,
                            LONG elapsedSeconds);
    void Fire_SendSeizeLine(LONG session, LONG line, LONG column);
    void Fire_SendRingLine(LONG session, BSTR callerId, LONG line);
    void Fire_SendDropLine(LONG session, BSTR callerId, LONG line);
    void Fire_SendAnswerLine(LONG session, BSTR callerId, LONG line, LONG column);
    void Fire_SendSelectLine(LONG session, BSTR callerId, LONG line, LONG column);
    void Fire_SendDialKey(LONG session, LONG key);
    void Fire_SendText(LONG session, LONG textType, BSTR text, LONG line);
    void Fire_SendError(LONG session, LONG errorNumber, BSTR errorText);
    // Declared with a result in the type library; the sinks' results are not used.
    void Fire_EnumerateShowsForHostCallback(BSTR showName, LONG isLast);

private:
    com::EventSource m_events;
};

} // namespace linkctl
