/*
 * Turns each call into a message of named fields and queues it on a context shared with a detached
 * write thread. Connect comes first: it drops the old context, opens a new one, queues the login
 * and only then starts the thread, so the login precedes whatever is posted later. The other
 * request builders go through post, which fails without a context, on a field it cannot set, or
 * when the queue refuses the message. A true result means queued, not sent.
 */
#include "linkctl/client/CScoraClient.h"

#include "linkctl/client/WriteThread.h"
#include "linkctl/trace/TraceLogToFile.h"

#include <memory>

namespace linkctl {

namespace {

// Picks the setter by the type the field's variant holds: an integer goes to SetIntByName, a text
// to SetStringByName. It refers to the message without owning it, so post builds one for each
// field and uses it at once.
struct FieldSetter {
    CMsg2& message;
    const char* name;
    bool operator()(std::int32_t value) const { return message.SetIntByName(name, value); }
    bool operator()(const char* text) const { return message.SetStringByName(name, text); }
};

} // namespace

CScoraClient::~CScoraClient() {
    // A context still held would keep its write thread and socket for ever.
    Disconnect();
}

bool CScoraClient::Connect(const char* address, const char* user, const char* password,
                           DWORD context, IMessageTarget* target) {
    trace().Print("Connect: %s,%s,%u)\n", traceText(address), traceText(user), context);
    Disconnect();
    if (m_context)
        trace().ReportError("Unable to clear thread context!");

    // A new context starts with a count of 1; this reference takes that over without an AddRef.
    m_context = WriteThreadContextRef(new WriteThreadContext);
    if (!m_context->Open(address, context, target)) {
        trace().ReportError("Unable to open thread context!");
        return false;
    }
    if (!PostLogin(user, password)) {
        trace().ReportError("Unable to post connect message!");
        return false;
    }

    // The thread gets a reference of its own, which raises the count from 1 to 2. If the start
    // fails, forThread's destructor gives it back and the count is 1 again.
    WriteThreadContextRef forThread = m_context.share();
    trace().Print("Connect: Create worker thread...\n");
    if (!StartWriteThread(forThread.get())) {
        // The opened context stays, login queued, until the next Connect or
        // Disconnect; nothing reads it meanwhile.
        trace().ReportError("Unable to open create worker thread!");
        return false;
    }
    // The thread owns this reference now. Without the release, forThread's destructor would drop
    // it as well, and the thread's own release would then destroy the context while m_context
    // still points to it.
    forThread.release();
    trace().Print("Connect: Create worker thread OK.\n");
    return true;
}

// Close has to come before the reset: the write thread may hold its own reference, so dropping
// this one alone would leave it blocked in Read. If that thread is still busy, its later release
// destroys the context.
void CScoraClient::Disconnect() {
    if (!m_context)
        return;
    trace().Print("Disconnect: Close thread context...\n");
    m_context->Close();
    trace().Print("Disconnect: Release thread context...\n");
    m_context.reset();
}

void CScoraClient::DisconnectAfterSending() {
    // The answer is ignored because the connection ends either way. A write thread that has
    // already ended cuts the wait short.
    if (m_context)
        m_context->WaitUntilWritten(SendBeforeDisconnectMs);
    Disconnect();
}

bool CScoraClient::PostLogin(const char* user, const char* password) {
    if (!m_context)
        return false;
    auto message = std::make_unique<CMsg2>();
    message->SetId(static_cast<std::int32_t>(RequestMsgId::Login));
    message->SetStringByName("USER", user);
    message->SetStringByName("PASS", password);
    trace().Print("ScoraClient: Connect: WriteMsg...\n");
    const bool written = m_context->Write(std::move(message));
    trace().Print(written ? "ScoraClient: Connect: WriteMsg OK\n"
                          : "ScoraClient: Connect: WriteMsg failed!\n");
    return written;
}

// The message belongs to this function until it is moved into Write, so a field that fails deletes
// the half-built message and nothing is queued.
bool CScoraClient::post(RequestMsgId id, std::initializer_list<Field> fields) {
    if (!m_context)
        return false;
    auto message = std::make_unique<CMsg2>();
    message->SetId(static_cast<std::int32_t>(id));
    for (const Field& field : fields) {
        if (!std::visit(FieldSetter{*message, field.name}, field.value))
            return false;
    }
    return m_context->Write(std::move(message));
}

bool CScoraClient::EnumerateShows() {
    // An empty field list gives a message that carries only its id.
    return post(RequestMsgId::EnumerateShows, {});
}

bool CScoraClient::EnumerateHostsForShow(const char* showName) {
    return post(RequestMsgId::EnumerateHostsForShow, {{"SHOW", showName}});
}

bool CScoraClient::ChangeShow(int session, const char* showName, const char* showPassword) {
    return post(RequestMsgId::ChangeShow,
                {{"SSN_", session}, {"SHOW", showName}, {"PASS", showPassword}});
}

bool CScoraClient::ConnectToShow(int session, const char* showName, const char* showPassword,
                                 const char* hostName) {
    return post(
        RequestMsgId::ConnectToShow,
        {{"SSN_", session}, {"SHOW", showName}, {"PASS", showPassword}, {"HOST", hostName}});
}

bool CScoraClient::EnumerateDirectors(int session) {
    return post(RequestMsgId::EnumerateDirectors, {{"SSN_", session}});
}

bool CScoraClient::AttachToDirector(int session, const char* directorName) {
    return post(RequestMsgId::AttachToDirector, {{"SSN_", session}, {"DNAM", directorName}});
}

bool CScoraClient::AttachAsTalent(int session) {
    return post(RequestMsgId::AttachAsTalent, {{"SSN_", session}});
}

bool CScoraClient::PostBusyAllButton(int session) {
    return post(RequestMsgId::PostBusyAllButton, {{"SSN_", session}});
}

bool CScoraClient::PostDelayDumpButton(int session, bool down) {
    // Field has no bool alternative, so the state travels as an integer: pressed is 1, released is
    // 0.
    return post(RequestMsgId::PostDelayDumpButton, {{"SSN_", session}, {"DOWN", down ? 1 : 0}});
}

bool CScoraClient::PostDialKey(int session, int key) {
    return post(RequestMsgId::PostDialKey, {{"SSN_", session}, {"KEY_", key}});
}

bool CScoraClient::PostDropButton(int session, int column) {
    return post(RequestMsgId::PostDropButton, {{"SSN_", session}, {"COL_", column}});
}

bool CScoraClient::PostHoldButton(int session, int column) {
    return post(RequestMsgId::PostHoldButton, {{"SSN_", session}, {"COL_", column}});
}

bool CScoraClient::PostLineButton(int session, int line, int column) {
    return post(RequestMsgId::PostLineButton,
                {{"SSN_", session}, {"LINE", line}, {"COL_", column}});
}

bool CScoraClient::PostMuteButton(int session) {
    return post(RequestMsgId::PostMuteButton, {{"SSN_", session}});
}

bool CScoraClient::PostNextButton(int session) {
    return post(RequestMsgId::PostNextButton, {{"SSN_", session}});
}

bool CScoraClient::PostRecordButton(int session) {
    return post(RequestMsgId::PostRecordButton, {{"SSN_", session}});
}

bool CScoraClient::PostSpeakerButton(int session) {
    return post(RequestMsgId::PostSpeakerButton, {{"SSN_", session}});
}

bool CScoraClient::PostText(int session, int textType, int line, const char* text) {
    return post(RequestMsgId::PostText,
                {{"SSN_", session}, {"TTYP", textType}, {"LINE", line}, {"TEXT", text}});
}

bool CScoraClient::PostTransferButton(int session) {
    return post(RequestMsgId::PostTransferButton, {{"SSN_", session}});
}

bool CScoraClient::PostUpdateAll(int session) {
    return post(RequestMsgId::PostUpdateAll, {{"SSN_", session}});
}

// Set by host alone, without an SSN_ field, just as EnumerateHostsForShow sets only the show.
bool CScoraClient::EnumerateShowsForHost(const char* hostName) {
    return post(RequestMsgId::EnumerateShowsForHost, {{"HOST", hostName}});
}

bool CScoraClient::PostMuteRinger(int session, int on) {
    // The int goes into ON__ as given; it is not reduced to 0 or 1 as the bool of
    // PostDelayDumpButton is.
    return post(RequestMsgId::PostMuteRinger, {{"SSN_", session}, {"ON__", on}});
}

bool CScoraClient::PostAcousticAdapt(int session, int on) {
    return post(RequestMsgId::PostAcousticAdapt, {{"SSN_", session}, {"ON__", on}});
}

} // namespace linkctl
