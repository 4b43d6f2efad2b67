#pragma once

// The control's own event interface: what the handlers of received messages call,
// with the values as read from the message (8-bit texts, possibly null; bools).
// CScora implements it by converting the values and raising the _IScoraEvents
// event of the same name. SendError is no operation of it: CScora::SendError.
//
// Thread: the desk's, inside _DispatchMsg.

namespace linkctl {

class IScoraEvents {
public:
    virtual void EnumerateShowsCallback(const char* showName, bool requiresPassword,
                                        bool isActive, const char* hostName, bool isLast) = 0;
    virtual void EnumerateShowsForHostCallback(const char* showName, bool isLast) = 0;
    virtual void EnumerateHostsCallback(const char* hostName, bool isLast) = 0;
    virtual void EnumerateDirectorsCallback(int session, const char* directorName, bool isTalent,
                                            bool isFree, bool isLast) = 0;
    virtual void SendShowInfo(int session, int maxLines, int hybrids) = 0;
    virtual void SendMode(int session, bool talent) = 0;
    virtual void SendShowChange(int session, const char* newShowName,
                                const char* oldShowName) = 0;
    virtual void SendRecord(int session, bool on) = 0;
    virtual void SendBusyAll(int session, bool on) = 0;
    virtual void SendTransfer(int session, bool on) = 0;
    virtual void SendMute(int session, bool on) = 0;
    virtual void SendRingMute(int session, bool on) = 0;
    virtual void SendDelayDump(int session, bool on) = 0;
    virtual void SendHandset(int session, bool on) = 0;
    virtual void SendSpeaker(int session, bool on) = 0;
    virtual void SendLineState(int session, int line, int column, int lineState,
                               int elapsedSeconds) = 0;
    virtual void SendSeizeLine(int session, int line, int column) = 0;
    virtual void SendRingLine(int session, const char* callerId, int line) = 0;
    virtual void SendDropLine(int session, const char* callerId, int line) = 0;
    virtual void SendAnswerLine(int session, const char* callerId, int line, int column) = 0;
    virtual void SendSelectLine(int session, const char* callerId, int line, int column) = 0;
    virtual void SendDialKey(int session, signed char key) = 0;
    virtual void SendText(int session, int textType, const char* text, int line) = 0;

protected:
    ~IScoraEvents() = default;
};

} // namespace linkctl
