#pragma once

// CScora, the link control: the COM object the desk creates by its ProgID and
// holds for the life of its main window. Its IScora methods hand requests to the
// client session; OpenControl starts the dispatch thread and the read thread, and
// every message received then comes back through _DispatchMsg as an _IScoraEvents
// event on the desk's thread.
//
// Lifetime: reference-counted. While open, the dispatch thread holds a marshalled
// reference, so the desk calls CloseControl before it lets the control go.
// Thread: every method runs on the desk's thread, the control's apartment; the
// apartment serialises them, so the control takes no lock of its own.

#include "linkctl/client/CScoraClient.h"
#include "linkctl/control/CProxy_IScoraEvents.h"
#include "linkctl/control/IScora.h"
#include "linkctl/control/IScoraEvents.h"
#include "linkctl/message/CMsg2.h"
#include "linkctl/trace/OwnedCString.h"
#include "linkctl/transport/DispatchBatch.h"

#include "platform/com/ComModule.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPointContainer.h"
#include "platform/com/Marshal.h"
#include "platform/win32/Event.h"
#include "platform/win32/Semaphore.h"

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace linkctl {

class CScora;

// One entry of the dispatch table: the handler of one received message id.
struct DispatchTableEntry {
    void (CScora::*handler)(CMsg2& message) = nullptr;
};

// The number of received message ids with a handler (0 to 23).
inline constexpr int DispatchTableSize = 24;

class CScora final : public com::ComObject<com::DispatchImpl<IScora>, IConnectionPointContainer>,
                     private IScoraEvents {
public:
    explicit CScora(com::ComModule& module);
    ~CScora() override;

    // IConnectionPointContainer: the point of _IScoraEvents.
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

    // IScora
    HRESULT Connect(BSTR strHostPort, BSTR strUser, BSTR strPassword) override;
    HRESULT Disconnect() override;
    HRESULT EnumerateShows() override;
    HRESULT EnumerateHostsForShow(BSTR strShowName) override;
    HRESULT ChangeShow(INT nSession, BSTR strShowName, BSTR strShowPass) override;
    HRESULT ConnectToShow(INT nSession, BSTR strShowName, BSTR strShowPassword,
                          BSTR strHostName) override;
    HRESULT EnumerateDirectors(INT nSession) override;
    HRESULT AttachToDirector(INT nSession, BSTR strDirectorName) override;
    HRESULT AttachAsTalent(INT nSession) override;
    HRESULT PostBusyAllButton(INT nSession) override;
    HRESULT PostDelayDumpButton(INT nSession, LONG bDown) override;
    HRESULT PostDialKey(INT nSession, INT chKey) override;
    HRESULT PostDropButton(INT nSession, INT nColumn) override;
    HRESULT PostHoldButton(INT nSession, INT nColumn) override;
    HRESULT PostLineButton(INT nSession, INT nLine, INT nColumn) override;
    HRESULT PostMuteButton(INT nSession) override;
    HRESULT PostNextButton(INT nSession) override;
    HRESULT PostRecordButton(INT nSession) override;
    HRESULT PostSpeakerButton(INT nSession) override;
    HRESULT PostText(INT nSession, INT nTextType, INT nLine, BSTR strText) override;
    HRESULT PostTransferButton(INT nSession) override;
    HRESULT PostUpdateAll(INT nSession) override;
    HRESULT _DispatchMsg() override;
    HRESULT OpenControl() override;
    HRESULT CloseControl() override;
    HRESULT EnumerateShowsForHost(BSTR strHostName) override;
    HRESULT PostMuteRinger(INT nSession, INT bOn) override;
    HRESULT PostAcousticAdapt(INT nSession, INT nOn) override;

    // Not an IScoraEvents operation: the error event has no slot there.
    void SendError(int session, int errorNumber, const char* errorText);

private:
    friend void DispatchThread(CScora* control);
    friend class DispatchHandOver;

    // The handlers of the received messages, ids 0 to 23 in this order.
    void HandleEnumerateShowsCallback(CMsg2& message);
    void HandleEnumerateHostsCallback(CMsg2& message);
    void HandleEnumerateDirectorsCallback(CMsg2& message);
    void HandleSendShowInfo(CMsg2& message);
    void HandleSendMode(CMsg2& message);
    void HandleSendShowChange(CMsg2& message);
    void HandleSendRecord(CMsg2& message);
    void HandleSendBusyAll(CMsg2& message);
    void HandleSendTransfer(CMsg2& message);
    void HandleSendMute(CMsg2& message);
    void HandleSendRingMute(CMsg2& message);
    void HandleSendDelayDump(CMsg2& message);
    void HandleSendHandset(CMsg2& message);
    void HandleSendSpeaker(CMsg2& message);
    void HandleSendLineState(CMsg2& message);
    void HandleSendSeizeLine(CMsg2& message);
    void HandleSendRingLine(CMsg2& message);
    void HandleSendDropLine(CMsg2& message);
    void HandleSendAnswerLine(CMsg2& message);
    void HandleSendSelectLine(CMsg2& message);
    void HandleSendDialKey(CMsg2& message);
    void HandleSendText(CMsg2& message);
    void HandleSendError(CMsg2& message);
    void HandleEnumerateShowsForHostCallback(CMsg2& message);
    void HandleOnOff(CMsg2& message, const char* name,
                     void (IScoraEvents::*raise)(int session, bool on));

    // IScoraEvents: converts the values and raises the event of the same name.
    void EnumerateShowsCallback(const char* showName, bool requiresPassword, bool isActive,
                                const char* hostName, bool isLast) override;
    void EnumerateShowsForHostCallback(const char* showName, bool isLast) override;
    void EnumerateHostsCallback(const char* hostName, bool isLast) override;
    void EnumerateDirectorsCallback(int session, const char* directorName, bool isTalent,
                                    bool isFree, bool isLast) override;
    void SendShowInfo(int session, int maxLines, int hybrids) override;
    void SendMode(int session, bool talent) override;
    void SendShowChange(int session, const char* newShowName, const char* oldShowName) override;
    void SendRecord(int session, bool on) override;
    void SendBusyAll(int session, bool on) override;
    void SendTransfer(int session, bool on) override;
    void SendMute(int session, bool on) override;
    void SendRingMute(int session, bool on) override;
    void SendDelayDump(int session, bool on) override;
    void SendHandset(int session, bool on) override;
    void SendSpeaker(int session, bool on) override;
    void SendLineState(int session, int line, int column, int lineState,
                       int elapsedSeconds) override;
    void SendSeizeLine(int session, int line, int column) override;
    void SendRingLine(int session, const char* callerId, int line) override;
    void SendDropLine(int session, const char* callerId, int line) override;
    void SendAnswerLine(int session, const char* callerId, int line, int column) override;
    void SendSelectLine(int session, const char* callerId, int line, int column) override;
    void SendDialKey(int session, signed char key) override;
    void SendText(int session, int textType, const char* text, int line) override;

    void FillDispatchTable();
    // Raises the event of one received message: the handler of its id, with
    // its trace lines around it.
    void DispatchMessage(CMsg2& message);
    void StartDispatchThread();
    void StopDispatchThread();
    // Waits for a dispatch thread that CloseControl had to leave running.
    void ReapFinishingDispatchThread();
    // S_OK when the client took the request; otherwise traces "ERROR: <method> failed!".
    HRESULT Requested(const char* method, bool accepted);

    com::ComPtr<IStream> m_pMarshalStream;
    std::unique_ptr<win32::Semaphore> m_hDispatchSemaphore;
    // The message whose event is being raised, on the desk's thread.
    CMsg2* m_pCurrentMsg = nullptr;
    // The messages being handed over: set just before a _DispatchMsg call by
    // whoever holds the hand-over (DispatchHandOver), and taken (not only
    // read) by that call on the desk's thread. The call's end is taken only
    // before the next call; meanwhile a _DispatchMsg made any other way finds
    // no batch to raise from.
    std::atomic<DispatchBatch*> m_pCurrentBatch{nullptr};
    CScoraClient m_client;
    bool m_bOpen = false;
    DWORD m_nConnectContext = 0;
    std::unique_ptr<win32::Event> m_hConnectEvent;
    std::array<DispatchTableEntry, DispatchTableSize> m_dispatchTable{};
    std::array<OwnedCString, DispatchTableSize> m_dispatchNames;

    // Ours, beside the specified members: the dispatch thread is joined when the
    // control closes, so no thread of the module outlives its use; the read thread
    // is closed only when it was started; while CloseControl waits for the
    // dispatch thread, the messages it still hands over are freed, not raised, so
    // that no event fires inside an IScora call.
    std::thread m_dispatchThread;
    bool m_readThreadStarted = false;
    bool m_bClosing = false;
    // Set while a handler runs inside _DispatchMsg, on the desk's thread: a
    // CloseControl then comes from an event handler.
    bool m_bInDispatch = false;
    // A CloseControl called from an event handler cannot wait for the dispatch
    // thread, which waits for that very handler: the thread and its semaphore
    // are kept here and waited for by the next OpenControl or the destructor.
    struct FinishingDispatch {
        std::thread thread;
        std::unique_ptr<win32::Semaphore> signals;
    };
    std::optional<FinishingDispatch> m_finishingDispatch;

    com::ModuleLock m_moduleLock;
    CProxy_IScoraEvents m_events{*identity()};
};

} // namespace linkctl
