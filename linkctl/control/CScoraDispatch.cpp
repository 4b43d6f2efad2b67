// CScora's side of the received messages: _DispatchMsg looks the message's id up
// in the dispatch table, the id's handler reads the fields and traces them, and
// the IScoraEvents operation converts the values and raises the event.

#include "linkctl/control/AnsiText.h"
#include "linkctl/control/CScora.h"
#include "linkctl/trace/TraceLogToFile.h"
#include "linkctl/transport/DispatchQueue.h"

#include <chrono>
#include <exception>

namespace linkctl {

namespace {

// How long one _DispatchMsg call goes on taking events before it gives the
// event loop back: about a frame's time.
constexpr auto EventRunSlice = std::chrono::milliseconds(5);

// Every nonzero integer counts as true, so a field of 2 or -1 reads the same as 1.
bool flag(CMsg2& message, const char* tag) {
    return message.GetIntByName(tag) != 0;
}

// Returns one of the two pointers it was given and copies nothing, so the result lasts as long as
// the caller's strings; the callers here pass literals.
const char* word(bool value, const char* whenTrue, const char* whenFalse) {
    return value ? whenTrue : whenFalse;
}

const char* lastWord(bool last) {
    return word(last, "last", "not_last");
}

const char* onWord(bool on) {
    return word(on, "on", "off");
}

// The events carry a flag as a LONG of 1 or 0. True is not the -1 of VARIANT_TRUE, so a receiver
// has to test for nonzero rather than compare with that constant.
LONG asLong(bool value) {
    return value ? 1 : 0;
}

// One row of the list in FillDispatchTable: the member function that serves a message, and the
// name under which DispatchMessage traces the call.
struct HandlerName {
    void (CScora::*handler)(CMsg2&);
    const char* name;
};

} // namespace

// A row's position in the list is the message id it serves: EnumerateShowsCallback is 0,
// SendShowInfo 3, SendError 22 and the shows of a host 23. A row put in or taken out anywhere but
// at the end shifts the ids of all rows behind it, and their messages would then reach the wrong
// handlers without any error.
void CScora::FillDispatchTable() {
    // Sized by the constant and not by the rows: a row too many does not compile, while a row too
    // few leaves a null handler at the end, which DispatchMessage treats as an unknown id.
    const HandlerName handlers[DispatchTableSize] = {
        {&CScora::HandleEnumerateShowsCallback, "EnumerateShowsCallback"},
        {&CScora::HandleEnumerateHostsCallback, "EnumerateHostsCallback"},
        {&CScora::HandleEnumerateDirectorsCallback, "EnumerateDirectorsCallback"},
        {&CScora::HandleSendShowInfo, "SendShowInfo"},
        {&CScora::HandleSendMode, "SendMode"},
        {&CScora::HandleSendShowChange, "SendShowChange"},
        {&CScora::HandleSendRecord, "SendRecord"},
        {&CScora::HandleSendBusyAll, "SendBusyAll"},
        {&CScora::HandleSendTransfer, "SendTransfer"},
        {&CScora::HandleSendMute, "SendMute"},
        {&CScora::HandleSendRingMute, "SendRingMute"},
        {&CScora::HandleSendDelayDump, "SendDelayDump"},
        {&CScora::HandleSendHandset, "SendHandset"},
        {&CScora::HandleSendSpeaker, "SendSpeaker"},
        {&CScora::HandleSendLineState, "SendLineState"},
        {&CScora::HandleSendSeizeLine, "SendSeizeLine"},
        {&CScora::HandleSendRingLine, "SendRingLine"},
        {&CScora::HandleSendDropLine, "SendDropLine"},
        {&CScora::HandleSendAnswerLine, "SendAnswerLine"},
        {&CScora::HandleSendSelectLine, "SendSelectLine"},
        {&CScora::HandleSendDialKey, "SendDialKey"},
        {&CScora::HandleSendText, "SendText"},
        {&CScora::HandleSendError, "SendError"},
        {&CScora::HandleEnumerateShowsForHostCallback, "EnumerateShowsForHost"},
    };
    // Handler and name go into two parallel tables under the same index, so that one id finds
    // both.
    for (int id = 0; id < DispatchTableSize; ++id) {
        m_dispatchTable[id].handler = handlers[id].handler;
        m_dispatchNames[id].Assign(handlers[id].name);
    }
}

// Every message of the batch, one event after another, each complete before
// the next begins; then whatever has come into the queue meanwhile, taken here
// rather than through another call, until the queue has none waiting or the
// turn has lasted a slice (looked at between batches only): input and paints
// are not held behind a long burst, and the dispatch thread hands the rest
// over in its next call. A handler that lets window messages through (a box)
// holds the rest back, as they come only from this loop.
//
// A handler's fault does not hold the rest of the batch back: it is raised
// all the same, and the fault then ends the call, which takes no more. Left
// in the batch, it would wait for the next message to come, as the dispatch
// thread may sleep through the end of this call.
HRESULT CScora::_DispatchMsg() {
    // Takes the batch and leaves null in one step. DispatchHandOver sets the pointer before each
    // call it begins, so a call that comes in without a batch, say from a handler that lets window
    // messages through, finds null and returns without touching the batch being worked on.
    DispatchBatch* const batch = m_pCurrentBatch.exchange(nullptr);
    if (!batch)
        return S_OK;
    // Set once for the whole call and not again for each batch taken later. The steady clock keeps
    // a change of the system time from stretching or cutting the slice.
    const auto sliceEnd = std::chrono::steady_clock::now() + EventRunSlice;
    // Holds the first handler's exception until the batch is through.
    std::exception_ptr fault;
    // The first batch is worked through however long it takes. The condition asks takeWaiting
    // last, so nothing is taken from the queue that this call would not go on to raise. With a
    // slice of 5 ms, a batch that ends at 3 ms is followed by another; if that one needs 4 ms, it
    // still runs to its end at 7 ms, and then the call returns.
    do {
        while (CMsg2* const message = batch->next()) {
            // Asked before each message, since the handler of the one before may have run for long
            // or led to the closing. The rest of the batch is then given up: marked as raised, it
            // is not offered again by a later call.
            if (m_bClosing) {
                batch->markAllRaised();
                return S_OK;
            }
            // Marked first: an event whose handler throws is not raised again.
            batch->markRaised();
            // Set only while the message is being handled. The catch below swallows the exception
            // for now, so the line that clears the pointer is reached on both ways out.
            m_pCurrentMsg = message;
            try {
                DispatchMessage(*message);
            } catch (...) {
                // Only the first exception is kept. If messages 2 and 4 of a batch both throw, the
                // call ends with that of message 2, and messages 3 to the last have still had
                // their turn.
                if (!fault)
                    fault = std::current_exception();
            }
            m_pCurrentMsg = nullptr;
        }
    } while (!fault && !m_bClosing && std::chrono::steady_clock::now() < sliceEnd &&
             batch->takeWaiting(DispatchQueue::Instance()));
    // Thrown only after the loop, when the batch is used up. The hand-over sees the call fail, but
    // as every message is marked by then, none is raised twice.
    if (fault)
        std::rethrow_exception(fault);
    return S_OK;
}

// Handles one message from lookup to return. An exception from the handler passes through to
// _DispatchMsg, which keeps it.
void CScora::DispatchMessage(CMsg2& message) {
    const std::int32_t id = message.GetId();
    if (id == -1)
        return; // a reply: it only ends a legacy Connect, in the message target
    // The range has to be tested before the table is read: an id equal to DispatchTableSize is
    // already one past the last entry. The handler test catches ids in range that have no row.
    if (id < 0 || id >= DispatchTableSize || !m_dispatchTable[id].handler) {
        // Not waited for: the dispatch thread waits for this call, so a box
        // open here would hold back every event behind it and a CloseControl
        // that waits for that thread.
        trace().ReportErrorWithoutWaiting("Message index is not recognized!");
        // Only this message is dropped; _DispatchMsg goes on with the next.
        return;
    }
    // The name comes from the table and not from the handler, so the two trace lines around the
    // call agree with each other for every id.
    const char* const name = m_dispatchNames[id].get();
    trace().Print("Call %s!\n", name);
    {
        // Keeps m_bInDispatch set exactly as long as the handler runs. The destructor clears it on
        // a throw as well, which a plain assignment after the call would miss. It clears to false
        // and does not restore an earlier value, which relies on handlers not being nested.
        struct InDispatch {
            bool& flag;
            explicit InDispatch(bool& f) : flag(f) { flag = true; }
            ~InDispatch() { flag = false; }
        } inDispatch(m_bInDispatch);
        (this->*m_dispatchTable[id].handler)(message);
    }
    // Not reached when the handler throws, so a call line in the trace with no return line after
    // it points to a handler that ended in an exception.
    trace().Print("Return from call to %s!\n", name);
}

// Like the handlers below, it reads all fields first, traces them, and raises the event last, so
// the values are in the trace even if the event throws. Flags are traced as words: PASS 1, ACTV 0
// and LAST 1 give pass, inactive and last.
void CScora::HandleEnumerateShowsCallback(CMsg2& message) {
    const char* const show = message.GetStringByName("SHOW");
    const bool pass = flag(message, "PASS");
    const bool active = flag(message, "ACTV");
    const char* const host = message.GetStringByName("HOST");
    const bool last = flag(message, "LAST");
    trace().Print("EnumerateShowsCallback(%s,%s,%s,%s,%s)\n", traceText(show),
                  word(pass, "pass", "no_pass"), word(active, "active", "inactive"),
                  traceText(host), lastWord(last));
    EnumerateShowsCallback(show, pass, active, host, last);
}

// Each message carries a single host, so a list arrives as a run of events, and the LAST flag is
// what tells the receiver that it is complete.
void CScora::HandleEnumerateHostsCallback(CMsg2& message) {
    const char* const host = message.GetStringByName("HOST");
    const bool last = flag(message, "LAST");
    trace().Print("EnumerateHostsCallback(%s,%s)\n", traceText(host), lastWord(last));
    EnumerateHostsCallback(host, last);
}

// TLNT chooses between two roles and is not a plain yes or no: nonzero is a talent, zero a
// producer.
void CScora::HandleEnumerateDirectorsCallback(CMsg2& message) {
    const int session = message.GetIntByName("SSN_");
    const char* const name = message.GetStringByName("DNAM");
    const bool talent = flag(message, "TLNT");
    const bool free = flag(message, "FREE");
    const bool last = flag(message, "LAST");
    trace().Print("EnumerateDirectorsCallback(%d,%s,%s,%s,%s)\n", session, traceText(name),
                  word(talent, "talent", "producer"), word(free, "free", "not_free"),
                  lastWord(last));
    EnumerateDirectorsCallback(session, name, talent, free, last);
}

// The NLIN field goes out as the event's maxLines.
void CScora::HandleSendShowInfo(CMsg2& message) {
    const int session = message.GetIntByName("SSN_");
    const int lines = message.GetIntByName("NLIN");
    const int hybrids = message.GetIntByName("NHYB");
    trace().Print("SendShowInfo(%d,%d,%d)\n", session, lines, hybrids);
    SendShowInfo(session, lines, hybrids);
}

void CScora::HandleSendMode(CMsg2& message) {
    const int session = message.GetIntByName("SSN_");
    const bool talent = flag(message, "TLNT");
    trace().Print("SendMode(%d,%s)\n", session, word(talent, "talent", "producer"));
    SendMode(session, talent);
}

// The new show comes before the old one, here and in the event. Both are plain strings, so the
// compiler would not notice them swapped.
void CScora::HandleSendShowChange(CMsg2& message) {
    const int session = message.GetIntByName("SSN_");
    const char* const newShow = message.GetStringByName("NEWS");
    const char* const oldShow = message.GetStringByName("OLDS");
    trace().Print("SendShowChange(%d,new=%s,old=%s)\n", session, traceText(newShow),
                  traceText(oldShow));
    SendShowChange(session, newShow, oldShow);
}

// The studio-state messages: a session and one "ON__" flag each.
void CScora::HandleOnOff(CMsg2& message, const char* name,
                         void (IScoraEvents::*raise)(int session, bool on)) {
    // Both fields are read before the trace and the event, and name serves only the trace; which
    // event is raised depends on the member pointer alone.
    const int session = message.GetIntByName("SSN_");
    const bool on = flag(message, "ON__");
    // For session 2 with ON__ 1, HandleSendMute leads to the trace SendMute(2,on) and then to the
    // call SendMute(2, true).
    trace().Print("%s(%d,%s)\n", name, session, onWord(on));
    (static_cast<IScoraEvents*>(this)->*raise)(session, on);
}

// This and the seven handlers after it differ only in the name and the operation they pass on.
// Nothing checks that the two belong together: a wrong name misleads the trace, a wrong pointer
// raises another event.
void CScora::HandleSendRecord(CMsg2& message) {
    HandleOnOff(message, "SendRecord", &IScoraEvents::SendRecord);
}

void CScora::HandleSendBusyAll(CMsg2& message) {
    HandleOnOff(message, "SendBusyAll", &IScoraEvents::SendBusyAll);
}

void CScora::HandleSendTransfer(CMsg2& message) {
    HandleOnOff(message, "SendTransfer", &IScoraEvents::SendTransfer);
}

void CScora::HandleSendMute(CMsg2& message) {
    HandleOnOff(message, "SendMute", &IScoraEvents::SendMute);
}

void CScora::HandleSendRingMute(CMsg2& message) {
    HandleOnOff(message, "SendRingMute", &IScoraEvents::SendRingMute);
}

void CScora::HandleSendDelayDump(CMsg2& message) {
    HandleOnOff(message, "SendDelayDump", &IScoraEvents::SendDelayDump);
}

void CScora::HandleSendHandset(CMsg2& message) {
    HandleOnOff(message, "SendHandset", &IScoraEvents::SendHandset);
}

void CScora::HandleSendSpeaker(CMsg2& message) {
    HandleOnOff(message, "SendSpeaker", &IScoraEvents::SendSpeaker);
}

// State and time are passed on as the numbers received, with no range check; TIME becomes the
// event's elapsedSeconds.
void CScora::HandleSendLineState(CMsg2& message) {
    const int session = message.GetIntByName("SSN_");
    const int line = message.GetIntByName("LINE");
    const int column = message.GetIntByName("COL_");
    const int state = message.GetIntByName("STAT");
    const int seconds = message.GetIntByName("TIME");
    trace().Print("SendLineState(%d,%d,%d,%d,%d)\n", session, line, column, state, seconds);
    SendLineState(session, line, column, state, seconds);
}

// Carries a line and a column but no caller id, unlike the ring, drop, answer and select messages.
void CScora::HandleSendSeizeLine(CMsg2& message) {
    const int session = message.GetIntByName("SSN_");
    const int line = message.GetIntByName("LINE");
    const int column = message.GetIntByName("COL_");
    trace().Print("SendSeizeLine(%d,%d,%d)\n", session, line, column);
    SendSeizeLine(session, line, column);
}

// The caller id stands between session and line, and there is no column; the answer and select
// messages add one at the end.
void CScora::HandleSendRingLine(CMsg2& message) {
    const int session = message.GetIntByName("SSN_");
    const char* const callerId = message.GetStringByName("CLID");
    const int line = message.GetIntByName("LINE");
    trace().Print("SendRingLine(%d,%s,%d)\n", session, traceText(callerId), line);
    SendRingLine(session, callerId, line);
}

void CScora::HandleSendDropLine(CMsg2& message) {
    const int session = message.GetIntByName("SSN_");
    const char* const callerId = message.GetStringByName("CLID");
    const int line = message.GetIntByName("LINE");
    trace().Print("SendDropLine(%d,%s,%d)\n", session, traceText(callerId), line);
    SendDropLine(session, callerId, line);
}

void CScora::HandleSendAnswerLine(CMsg2& message) {
    const int session = message.GetIntByName("SSN_");
    const char* const callerId = message.GetStringByName("CLID");
    const int line = message.GetIntByName("LINE");
    const int column = message.GetIntByName("COL_");
    trace().Print("SendAnswerLine(%d,%s,%d,%d)\n", session, traceText(callerId), line, column);
    SendAnswerLine(session, callerId, line, column);
}

void CScora::HandleSendSelectLine(CMsg2& message) {
    const int session = message.GetIntByName("SSN_");
    const char* const callerId = message.GetStringByName("CLID");
    const int line = message.GetIntByName("LINE");
    const int column = message.GetIntByName("COL_");
    trace().Print("SendSelectLine(%d,%s,%d,%d)\n", session, traceText(callerId), line, column);
    SendSelectLine(session, callerId, line, column);
}

void CScora::HandleSendDialKey(CMsg2& message) {
    const int session = message.GetIntByName("SSN_");
    // Keeps the low byte only and reads it as signed: 0x23 stays 35, while 0x1E3 is cut to 0xE3
    // and becomes -29.
    const auto key = static_cast<signed char>(message.GetIntByName("KEY_") & 0xFF);
    // The key is written to the trace as the character itself, not as a number.
    trace().Print("SendDialKey(%d,%c)\n", session, key);
    SendDialKey(session, key);
}

// The event takes the text before the line, so the fields are read in that order too.
void CScora::HandleSendText(CMsg2& message) {
    const int session = message.GetIntByName("SSN_");
    const int textType = message.GetIntByName("TTYP");
    const char* const text = message.GetStringByName("TEXT");
    const int line = message.GetIntByName("LINE");
    trace().Print("SendText(%d,%d,%s,%d)\n", session, textType, traceText(text), line);
    SendText(session, textType, text, line);
}

void CScora::HandleSendError(CMsg2& message) {
    const int session = message.GetIntByName("SSN_");
    const int number = message.GetIntByName("ENUM");
    const char* const text = message.GetStringByName("ETXT");
    // A transport report of a connection that a later Connect replaced says
    // nothing about the connection the desk has now.
    const auto connection = static_cast<DWORD>(message.GetIntByName("CONN"));
    // A CONN of 0 names no connection and always goes through. With a current connection of 7,
    // reports with CONN 7 or 0 are raised and one with CONN 6 is dropped.
    if (connection != 0 && connection != m_nConnectContext) {
        // Both ids are traced, so that a report the desk never saw can still be matched to its
        // connection.
        trace().Print("SendError(%d,%d,%s) of connection %u, the current one is %u. Dropped.\n",
                      session, number, traceText(text), connection, m_nConnectContext);
        return;
    }
    trace().Print("SendError(%d,%d,%s)\n", session, number, traceText(text));
    SendError(session, number, text);
}

// The trace shows two names for this message: EnumerateShowsForHost from the table in the call and
// return lines, and the longer one in the line between them.
void CScora::HandleEnumerateShowsForHostCallback(CMsg2& message) {
    const char* const show = message.GetStringByName("SHOW");
    const bool last = flag(message, "LAST");
    trace().Print("EnumerateShowsForHostCallback(%s,%s)\n", traceText(show), lastWord(last));
    EnumerateShowsForHostCallback(show, last);
}

// The wide strings are temporaries that last until the end of the statement, so their pointers
// hold for the length of the Fire_ call and no longer. Moving a get() into a variable of its own
// would leave it dangling before the event is raised.
void CScora::EnumerateShowsCallback(const char* showName, bool requiresPassword, bool isActive,
                                    const char* hostName, bool isLast) {
    m_events.Fire_EnumerateShowsCallback(wideText(showName).get(), asLong(requiresPassword),
                                         asLong(isActive), wideText(hostName).get(),
                                         asLong(isLast));
}

void CScora::EnumerateShowsForHostCallback(const char* showName, bool isLast) {
    m_events.Fire_EnumerateShowsForHostCallback(wideText(showName).get(), asLong(isLast));
}

void CScora::EnumerateHostsCallback(const char* hostName, bool isLast) {
    m_events.Fire_EnumerateHostsCallback(wideText(hostName).get(), asLong(isLast));
}

void CScora::EnumerateDirectorsCallback(int session, const char* directorName, bool isTalent,
                                        bool isFree, bool isLast) {
    m_events.Fire_EnumerateDirectorsCallback(session, wideText(directorName).get(),
                                             asLong(isTalent), asLong(isFree), asLong(isLast));
}

void CScora::SendShowInfo(int session, int maxLines, int hybrids) {
    m_events.Fire_SendShowInfo(session, maxLines, hybrids);
}

// The role goes out as a number: 1 for a talent, 0 for a producer.
void CScora::SendMode(int session, bool talent) {
    m_events.Fire_SendMode(session, asLong(talent));
}

// Each name is converted into a temporary of its own, and both live until the event has returned.
void CScora::SendShowChange(int session, const char* newShowName, const char* oldShowName) {
    m_events.Fire_SendShowChange(session, wideText(newShowName).get(),
                                 wideText(oldShowName).get());
}

void CScora::SendRecord(int session, bool on) {
    m_events.Fire_SendRecord(session, asLong(on));
}

void CScora::SendBusyAll(int session, bool on) {
    m_events.Fire_SendBusyAll(session, asLong(on));
}

void CScora::SendTransfer(int session, bool on) {
    m_events.Fire_SendTransfer(session, asLong(on));
}

void CScora::SendMute(int session, bool on) {
    m_events.Fire_SendMute(session, asLong(on));
}

void CScora::SendRingMute(int session, bool on) {
    m_events.Fire_SendRingMute(session, asLong(on));
}

void CScora::SendDelayDump(int session, bool on) {
    m_events.Fire_SendDelayDump(session, asLong(on));
}

void CScora::SendHandset(int session, bool on) {
    m_events.Fire_SendHandset(session, asLong(on));
}

void CScora::SendSpeaker(int session, bool on) {
    m_events.Fire_SendSpeaker(session, asLong(on));
}

void CScora::SendLineState(int session, int line, int column, int lineState,
                           int elapsedSeconds) {
    m_events.Fire_SendLineState(session, line, column, lineState, elapsedSeconds);
}

void CScora::SendSeizeLine(int session, int line, int column) {
    m_events.Fire_SendSeizeLine(session, line, column);
}

void CScora::SendRingLine(int session, const char* callerId, int line) {
    m_events.Fire_SendRingLine(session, wideText(callerId).get(), line);
}

void CScora::SendDropLine(int session, const char* callerId, int line) {
    m_events.Fire_SendDropLine(session, wideText(callerId).get(), line);
}

void CScora::SendAnswerLine(int session, const char* callerId, int line, int column) {
    m_events.Fire_SendAnswerLine(session, wideText(callerId).get(), line, column);
}

void CScora::SendSelectLine(int session, const char* callerId, int line, int column) {
    m_events.Fire_SendSelectLine(session, wideText(callerId).get(), line, column);
}

void CScora::SendDialKey(int session, signed char key) {
    m_events.Fire_SendDialKey(session, key); // sign-extended: a key from 0x80 up arrives negative
}

void CScora::SendText(int session, int textType, const char* text, int line) {
    m_events.Fire_SendText(session, textType, wideText(text).get(), line);
}

// Makes no check of the connection; HandleSendError has dropped reports of replaced connections
// before it calls this.
void CScora::SendError(int session, int errorNumber, const char* errorText) {
    m_events.Fire_SendError(session, errorNumber, wideText(errorText).get());
}

} // namespace linkctl
