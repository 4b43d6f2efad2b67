// CScora's IScora methods: opening and closing the control, connecting, and the
// requests handed to the client session.

#include "linkctl/control/CScora.h"

#include "linkctl/client/WriteThread.h"
#include "linkctl/control/AnsiText.h"
#include "linkctl/control/DispatchThread.h"
#include "linkctl/trace/TraceLogToFile.h"
#include "linkctl/transport/DispatchMsgTarget.h"
#include "linkctl/transport/DispatchQueue.h"
#include "linkctl/transport/ReadThread.h"

#include "platform/com/Apartment.h"
#include "platform/win32/ProcessEnd.h"

#include <cstring>
#include <string_view>
#include <system_error>

namespace linkctl {

namespace {

// How long a legacy Connect waits for the login's outcome. The desk's thread is
// blocked meanwhile, so a server that accepts the socket and never answers must
// not hang the desk: past this the connection is given up and Connect fails.
constexpr DWORD LegacyConnectTimeoutMs = 30000;

// How long CloseControl waits for the write threads of closed connections.
constexpr DWORD WriteThreadsEndBoundMs = 5000;

enum class ConnectMode { Legacy, Async };

struct HostPort {
    std::string address;
    ConnectMode mode;
};

// "address[,async...]": only the five lowercase letters "async" right after the
// first comma ask for the asynchronous mode.
HostPort splitHostPort(const char* text) {
    const std::string_view whole = text ? text : "";
    const std::size_t comma = whole.find(',');
    if (comma == std::string_view::npos)
        return {std::string(whole), ConnectMode::Legacy};
    const bool async = whole.substr(comma + 1).starts_with("async");
    return {std::string(whole.substr(0, comma)), async ? ConnectMode::Async : ConnectMode::Legacy};
}

const char* onOff(LONG value) {
    return value ? "ON" : "OFF";
}

} // namespace

CScora::CScora(com::ComModule& module)
    : m_moduleLock(module) {}

CScora::~CScora() {
    // Only when the desk's apartment ended with the control still open: its
    // dispatch thread can no longer call in, so closing the queue ends it.
    m_bClosing = true;
    if (m_dispatchThread.joinable() || m_finishingDispatch)
        DispatchQueue::Instance().Close();
    if (m_dispatchThread.joinable())
        m_dispatchThread.join();
    if (m_finishingDispatch)
        m_finishingDispatch->thread.join();
}

HRESULT CScora::FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
    return com::findConnectionPoint({&m_events.connectionPoint()}, riid, point);
}

HRESULT CScora::Requested(const char* method, bool accepted) {
    if (accepted)
        return S_OK;
    trace().Print("ERROR: %s failed!\n", method);
    return E_FAIL;
}

HRESULT CScora::Connect(BSTR strHostPort, BSTR strUser, BSTR strPassword) {
    if (!m_bOpen) {
        trace().Print("ERROR: Connect: Control not open!\n");
        return E_FAIL;
    }
    const AnsiText hostPort(strHostPort);
    const AnsiText user(strUser);
    const AnsiText password(strPassword);
    const HostPort target = splitHostPort(hostPort.get());
    trace().Print("Connect(%s,%s,password)\n", hostPort.get() ? hostPort.get() : "",
                  traceText(user.get()));

    if (++m_nConnectContext == 0)
        m_nConnectContext = 1;
    const DWORD context = m_nConnectContext;
    const bool legacy = target.mode == ConnectMode::Legacy;
    // Without its event (it could not be made at OpenControl) a legacy Connect
    // would have nothing to wait on.
    if (legacy && !m_hConnectEvent) {
        trace().Print("ERROR: Connect: Client connect failed!\n");
        return E_FAIL;
    }

    bool connectResult = false;
    if (m_hConnectEvent)
        m_hConnectEvent->reset();
    DispatchMsgTarget& messageTarget = DispatchMsgTarget::Instance();
    // Only a legacy Connect is waited for; an async one leaves the target nothing
    // that could outlive this call.
    messageTarget.Set(context, legacy, legacy ? m_hConnectEvent.get() : nullptr,
                      legacy ? &connectResult : nullptr);
    if (!m_client.Connect(target.address.c_str(), user.get(), password.get(), context,
                          &messageTarget)) {
        trace().Print("ERROR: Connect: Client connect failed!\n");
        if (legacy)
            messageTarget.Clear(); // it must not keep the address of connectResult
        return E_FAIL;
    }
    if (!legacy)
        return S_OK;

    // The caller's thread handles no messages meanwhile, so an end of the
    // program asked for now would wait for the login's outcome: it ends the
    // wait instead, as a connection that failed.
    win32::WaitableObject* const outcomes[] = {m_hConnectEvent.get(),
                                               &win32::processEndRequested()};
    std::size_t outcome = 0;
    const bool timedOut = win32::waitForAny(outcomes, LegacyConnectTimeoutMs, &outcome) !=
                          win32::WaitResult::Signaled;
    if (timedOut || outcome != 0) {
        trace().Print(timedOut ? "ERROR: Connect: No answer from the server!\n"
                               : "ERROR: Connect: The program is ending!\n");
        messageTarget.Clear();
        m_client.Disconnect();
        return E_FAIL;
    }
    return connectResult ? S_OK : E_FAIL;
}

HRESULT CScora::Disconnect() {
    trace().Print("Disconnect()\n");
    DispatchMsgTarget::Instance().Clear();
    m_client.DisconnectAfterSending();
    return S_OK;
}

HRESULT CScora::EnumerateShows() {
    trace().Print("EnumerateShows()\n");
    return Requested("EnumerateShows", m_client.EnumerateShows());
}

HRESULT CScora::EnumerateHostsForShow(BSTR strShowName) {
    const AnsiText show(strShowName);
    trace().Print("EnumerateHostsForShow(%s)\n", traceText(show.get()));
    return Requested("EnumerateHostsForShow", m_client.EnumerateHostsForShow(show.get()));
}

HRESULT CScora::ChangeShow(INT nSession, BSTR strShowName, BSTR strShowPass) {
    const AnsiText show(strShowName);
    const AnsiText password(strShowPass);
    trace().Print("ChangeShow(%d,new=%s,old=%s)\n", nSession, traceText(show.get()), "password");
    return Requested("ChangeShow", m_client.ChangeShow(nSession, show.get(), password.get()));
}

HRESULT CScora::ConnectToShow(INT nSession, BSTR strShowName, BSTR strShowPassword,
                              BSTR strHostName) {
    const AnsiText show(strShowName);
    const AnsiText password(strShowPassword);
    const AnsiText host(strHostName);
    trace().Print("ConnectToShow(%d,%s,password,%s)\n", nSession, traceText(show.get()),
                  traceText(host.get()));
    return Requested("ConnectToShow",
                     m_client.ConnectToShow(nSession, show.get(), password.get(), host.get()));
}

HRESULT CScora::EnumerateDirectors(INT nSession) {
    trace().Print("EnumerateDirectors(%d)\n", nSession);
    return Requested("EnumerateDirectors", m_client.EnumerateDirectors(nSession));
}

HRESULT CScora::AttachToDirector(INT nSession, BSTR strDirectorName) {
    const AnsiText director(strDirectorName);
    trace().Print("AttachToDirector(%d,%s)\n", nSession, traceText(director.get()));
    return Requested("AttachToDirector", m_client.AttachToDirector(nSession, director.get()));
}

HRESULT CScora::AttachAsTalent(INT nSession) {
    trace().Print("AttachAsTalent(%d)\n", nSession);
    return Requested("AttachAsTalent", m_client.AttachAsTalent(nSession));
}

HRESULT CScora::PostBusyAllButton(INT nSession) {
    trace().Print("PostBusyAllButton(%d)\n", nSession);
    return Requested("PostBusyAllButton", m_client.PostBusyAllButton(nSession));
}

HRESULT CScora::PostDelayDumpButton(INT nSession, LONG bDown) {
    trace().Print("PostDelayDumpButton(%d,%s)\n", nSession, bDown ? "down" : "up");
    return Requested("PostDelayDumpButton", m_client.PostDelayDumpButton(nSession, bDown ? 1 : 0));
}

HRESULT CScora::PostDialKey(INT nSession, INT chKey) {
    trace().Print("PostDialKey(%d,%c)\n", nSession, chKey);
    return Requested("PostDialKey", m_client.PostDialKey(nSession, chKey));
}

HRESULT CScora::PostDropButton(INT nSession, INT nColumn) {
    trace().Print("PostDropButton(%d,%d)\n", nSession, nColumn);
    return Requested("PostDropButton", m_client.PostDropButton(nSession, nColumn));
}

HRESULT CScora::PostHoldButton(INT nSession, INT nColumn) {
    trace().Print("PostHoldButton(%d,%d)\n", nSession, nColumn);
    return Requested("PostHoldButton", m_client.PostHoldButton(nSession, nColumn));
}

HRESULT CScora::PostLineButton(INT nSession, INT nLine, INT nColumn) {
    trace().Print("PostLineButton(%d,%d,%d)\n", nSession, nLine, nColumn);
    return Requested("PostLineButton", m_client.PostLineButton(nSession, nLine, nColumn));
}

HRESULT CScora::PostMuteButton(INT nSession) {
    trace().Print("PostMuteButton(%d)\n", nSession);
    return Requested("PostMuteButton", m_client.PostMuteButton(nSession));
}

HRESULT CScora::PostNextButton(INT nSession) {
    trace().Print("PostNextButton(%d)\n", nSession);
    return Requested("PostNextButton", m_client.PostNextButton(nSession));
}

HRESULT CScora::PostRecordButton(INT nSession) {
    trace().Print("PostRecordButton(%d)\n", nSession);
    return Requested("PostRecordButton", m_client.PostRecordButton(nSession));
}

HRESULT CScora::PostSpeakerButton(INT nSession) {
    trace().Print("PostSpeakerButton(%d)\n", nSession);
    return Requested("PostSpeakerButton", m_client.PostSpeakerButton(nSession));
}

HRESULT CScora::PostText(INT nSession, INT nTextType, INT nLine, BSTR strText) {
    const AnsiText text(strText);
    trace().Print("PostText(%d,%d,%d,%s)\n", nSession, nTextType, nLine, traceText(text.get()));
    return Requested("PostText", m_client.PostText(nSession, nTextType, nLine, text.get()));
}

HRESULT CScora::PostTransferButton(INT nSession) {
    trace().Print("PostTransferButton(%d)\n", nSession);
    return Requested("PostTransferButton", m_client.PostTransferButton(nSession));
}

HRESULT CScora::PostUpdateAll(INT nSession) {
    trace().Print("PostUpdateAll(%d)\n", nSession);
    return Requested("PostUpdateAll", m_client.PostUpdateAll(nSession));
}

HRESULT CScora::EnumerateShowsForHost(BSTR strHostName) {
    const AnsiText host(strHostName);
    trace().Print("EnumerateShowsForHost(%s)\n", traceText(host.get()));
    return Requested("EnumerateShowsForHost", m_client.EnumerateShowsForHost(host.get()));
}

HRESULT CScora::PostMuteRinger(INT nSession, INT bOn) {
    trace().Print("PostMuteRinger(%d,%s)\n", nSession, onOff(bOn));
    return Requested("PostMuteRinger", m_client.PostMuteRinger(nSession, bOn));
}

HRESULT CScora::PostAcousticAdapt(INT nSession, INT nOn) {
    trace().Print("PostAcousticAdapt(%d,%s)\n", nSession, onOff(nOn));
    return Requested("PostAcousticAdapt", m_client.PostAcousticAdapt(nSession, nOn));
}

HRESULT CScora::OpenControl() {
    trace().Print("OpenControl()\n");
    if (m_bOpen)
        return E_FAIL;
    ReapFinishingDispatchThread();
    m_bOpen = true;
    FillDispatchTable();

    const HRESULT marshalled = CoMarshalInterThreadInterfaceInStream(
        IID_IScora, static_cast<IScora*>(this), m_pMarshalStream.put());
    if (FAILED(marshalled)) {
        trace().Print("ERROR: Unable to get interface!\n");
        return E_FAIL;
    }
    m_hDispatchSemaphore = std::make_unique<win32::Semaphore>(0, 3);
    m_hConnectEvent = std::make_unique<win32::Event>(win32::Event::Reset::Manual,
                                                     win32::Event::InitialState::Clear);
    StartDispatchThread();
    m_readThreadStarted = ReadThread::Instance().Start();
    if (!m_readThreadStarted)
        trace().ReportError("Unable to start read thread!");
    return S_OK;
}

void CScora::StartDispatchThread() {
    try {
        m_dispatchThread = std::thread(DispatchThread, this);
    } catch (const std::system_error&) {
        trace().ReportError("Unable to start dispatch thread!");
        return;
    }
    m_hDispatchSemaphore->wait(INFINITE); // its start signal, once it is an apartment
}

HRESULT CScora::CloseControl() {
    trace().Print("CloseControl()\n");
    if (!m_bOpen) {
        trace().Print("CloseControl: Already closed!\n");
        return S_OK;
    }
    m_bOpen = false;

    trace().Print("CloseControl: Close write thread...\n");
    m_client.Disconnect();
    // The write threads end by themselves once their connection is closed; the
    // desk closes the control on its way out of the process, and a thread still
    // tracing then would outlive the trace log. A thread stuck connecting to a
    // host that does not answer is not waited for beyond the bound.
    WaitForWriteThreads(WriteThreadsEndBoundMs);
    trace().Print("CloseControl: Close write thread. OK.\n");

    trace().Print("CloseControl: Close read thread...\n");
    if (m_readThreadStarted)
        ReadThread::Instance().Close(INFINITE);
    m_readThreadStarted = false;
    trace().Print("CloseControl: Close read thread. OK.\n");

    trace().Print("CloseControl: Close dispatch thread...\n");
    DispatchQueue::Instance().Close();
    // What the desk has not taken yet is freed here, none of it raised: handed
    // to this thread one marshalled call at a time, a full queue took seconds.
    DispatchQueue::Instance().Discard();
    StopDispatchThread();
    trace().Print("CloseControl: Close dispatch thread. OK.\n");

    trace().Print("CloseControl: Close thread handle...\n");
    m_hDispatchSemaphore.reset();
    trace().Print("CloseControl: Close connect event...\n");
    m_hConnectEvent.reset();
    m_pMarshalStream.reset(); // an unmarshalled stream is already gone; this is for a failed open
    trace().Print("CloseControl: Exit.\n");
    return S_OK;
}

void CScora::StopDispatchThread() {
    if (!m_dispatchThread.joinable())
        return;
    m_bClosing = true;
    if (m_bInDispatch) {
        // Called from inside an event: the dispatch thread waits for this very
        // call to return, so it cannot be waited for here.
        m_finishingDispatch =
            FinishingDispatch{std::move(m_dispatchThread), std::move(m_hDispatchSemaphore)};
        return;
    }
    // The dispatch thread may be handing over a message it took before the
    // queue was discarded, through _DispatchMsg, which runs here, on this
    // thread: let that call in while waiting for its exit signal, and free
    // its message.
    win32::WaitableObject* const exitSignal = m_hDispatchSemaphore.get();
    CoWaitForMultipleHandles(INFINITE, std::span(&exitSignal, 1));
    m_bClosing = false;
    m_dispatchThread.join();
}

void CScora::ReapFinishingDispatchThread() {
    if (!m_finishingDispatch)
        return;
    win32::WaitableObject* const exitSignal = m_finishingDispatch->signals.get();
    CoWaitForMultipleHandles(INFINITE, std::span(&exitSignal, 1));
    m_finishingDispatch->thread.join();
    m_finishingDispatch.reset();
    m_bClosing = false;
}

} // namespace linkctl
