/*
 * Plays a desk against the server and turns what it receives into short strings that tests can
 * compare. Outgoing requests are built by makeRequest and framed by the link control's own code.
 * Incoming bytes go from fill through m_reader to OnFrame, which queues parsed messages in
 * m_received for next to hand out. The calls that wait for messages, such as login, list and
 * drain, are loops or sequences over next. Once m_ended or m_broken is set, fill reads no more,
 * though messages queued before that can still be fetched.
 */
#include "tests/hubsim/DeskClient.h"

#include "hubsim/world/LineState.h"
#include "linkctl/transport/WriteMessageFrame.h"

#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace hubsim::test {
namespace {

using linkctl::CMsg2;

// A show name no host runs: its probe is answered by one empty entry, which
// marks the point up to which everything earlier has arrived.
constexpr const char* kSyncShow = "\x01sync";

// A missing string shows as '', the same as an empty one, so a summary cannot tell the two apart.
std::string text(CMsg2& message, const char* tag) {
    const char* value = message.GetStringByName(tag);
    return std::string("'") + (value ? value : "") + "'";
}

std::string flag(CMsg2& message, const char* tag, const char* yes, const char* no) {
    return message.GetIntByName(tag) != 0 ? yes : no;
}

std::string number(CMsg2& message, const char* tag) {
    return std::to_string(message.GetIntByName(tag));
}

std::string lineAndColumn(CMsg2& message) {
    return 'L' + number(message, "LINE") + " C" + number(message, "COL_");
}

// A code without a known state is printed as its number, so an assertion fails with a readable
// value.
std::string stateName(std::int32_t code) {
    const auto state = lineStateFromCode(code);
    return state ? lineStateName(*state) : std::to_string(code);
}

} // namespace

std::unique_ptr<CMsg2> makeRequest(RequestId id, const Fields& fields) {
    auto message = std::make_unique<CMsg2>();
    message->SetId(static_cast<std::int32_t>(id));
    for (const auto& [name, value] : fields) {
        if (const int* integer = std::get_if<int>(&value))
            message->SetIntByName(name, *integer);
        else
            message->SetStringByName(name, std::get<std::string>(value).c_str());
    }
    return message;
}

// The literals are split because a hex escape takes in every hex digit that follows: "\x020" would
// be one character, not \x02 and then 0. For user "al" and body "hi" the result is al, \x02, 0,
// \x02, 0, \x03, hi.
std::string chatLine(const std::string& user, const std::string& body) {
    return user + "\x02" + "0\x02" + "0\x03" + body;
}

// The number in front is the message id, and the fields shown depend on it. Ids without a case of
// their own print as the bare number, except 6 to 13, which share one on/off form. Tests compare
// these strings literally, so a changed format breaks their expectations.
std::string summary(CMsg2& m) {
    const std::int32_t id = m.GetId();
    const std::string head = std::to_string(id);
    switch (id) {
    case -1:
        return head + " " + number(m, "RET_");
    case 0:
        return head + " " + text(m, "SHOW") + flag(m, "PASS", " pass", " no_pass") +
               flag(m, "ACTV", " active", " inactive") + " " + text(m, "HOST") +
               flag(m, "LAST", " last", "");
    case 1:
        return head + " " + text(m, "HOST") + flag(m, "LAST", " last", "");
    case 2:
        return head + " " + text(m, "DNAM") + flag(m, "TLNT", " talent", " producer") +
               flag(m, "FREE", " free", " busy") + flag(m, "LAST", " last", "");
    case 3:
        return head + " " + number(m, "NLIN") + "x" + number(m, "NHYB");
    case 4:
        return head + flag(m, "TLNT", " talent", " producer");
    case 5:
        return head + " " + text(m, "NEWS") + " " + text(m, "OLDS");
    case 14:
        return head + " " + lineAndColumn(m) + " " + stateName(m.GetIntByName("STAT")) + " T" +
               number(m, "TIME");
    case 15:
        return head + " " + lineAndColumn(m);
    case 16:
    case 17:
        return head + " L" + number(m, "LINE") + " " + text(m, "CLID");
    case 18:
    case 19:
        return head + " " + lineAndColumn(m) + " " + text(m, "CLID");
    case 20:
        return head + " " + number(m, "KEY_");
    case 21:
        return head + " T" + number(m, "TTYP") + " L" + number(m, "LINE") + " " + text(m, "TEXT");
    case 22:
        return head + " " + number(m, "ENUM") + " " + text(m, "ETXT");
    case 23:
        return head + " " + text(m, "SHOW") + flag(m, "LAST", " last", "");
    default:
        if (id >= 6 && id <= 13)
            return head + flag(m, "ON__", " on", " off");
        return head;
    }
}

DeskClient::DeskClient(std::uint16_t port) {
    const std::string address = "127.0.0.1:" + std::to_string(port);
    m_connected = m_socket.Connect(address.c_str(), port);
}

// False when the link was never made or the write failed. The frame buffer is a member, so it is
// reused from one send to the next.
bool DeskClient::send(const CMsg2& message) {
    return m_connected && linkctl::WriteMessageFrame(m_socket, message, m_frameBuffer);
}

bool DeskClient::send(RequestId id, const Fields& fields) {
    return send(*makeRequest(id, fields));
}

bool DeskClient::sendBytes(const std::vector<std::uint8_t>& bytes) {
    return m_connected && m_socket.Send(bytes.data(), static_cast<int>(bytes.size())) ==
                              static_cast<int>(bytes.size());
}

// Ends only this side's sending. The server sees the end of the stream, while the desk can still
// read what the server sends until it closes.
void DeskClient::shutdownWrite() {
    ::shutdown(m_socket.handle(), SHUT_WR);
}

DeskClient::Message DeskClient::next(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // A successful fill may have brought only part of a frame, so the queue is tested again, with
    // the time left worked out anew. One fill may also queue several messages, which later calls
    // return without waiting.
    while (m_received.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !fill(left))
            return nullptr;
    }
    Message message = std::move(m_received.front());
    m_received.pop_front();
    return message;
}

std::string DeskClient::nextSummary(std::chrono::milliseconds timeout) {
    Message message = next(timeout);
    return message ? summary(*message) : std::string("(nothing)");
}

bool DeskClient::waitClosed(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Only a recv that reports the end sets m_ended, so the link has to be read on until then, and
    // the queue is emptied on each round.
    while (!m_ended) {
        m_received.clear();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // fill returns false for a timeout and a broken frame as well as for the end, so m_ended
        // decides. A stream that breaks before it ends therefore gives false.
        if (left.count() <= 0 || (!fill(left) && !m_ended))
            return m_ended;
    }
    return true;
}

// Reads straight from the socket, so messages already queued, or bytes already taken by the frame
// reader, do not appear here. Fewer than count bytes come back when the time runs out or the link
// ends.
std::vector<std::uint8_t> DeskClient::readBytes(std::size_t count,
                                                std::chrono::milliseconds timeout) {
    std::vector<std::uint8_t> bytes;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (bytes.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd entry{m_socket.handle(), POLLIN, 0};
        if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0)
            break;
        std::uint8_t buffer[4096];
        // Asks for no more than is still missing, so bytes beyond count stay in the socket for the
        // next read.
        const ssize_t got =
            ::recv(m_socket.handle(), buffer, std::min(sizeof buffer, count - bytes.size()), 0);
        if (got <= 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

std::vector<std::string> DeskClient::drain() {
    std::vector<std::string> got;
    // The probe must go out after the events under test, because only what the server sends before
    // its answer is collected.
    if (!send(RequestId::EnumerateHostsForShow, {{"SHOW", std::string(kSyncShow)}}))
        return {"(cannot send)"};
    while (Message message = next()) {
        // The answer to the probe is a host entry marked last with an empty host name. An ordinary
        // host entry carries a name and is collected like any other message.
        const bool isSyncAnswer = message->GetId() == 1 && message->GetIntByName("LAST") != 0 &&
                                  message->GetStringByName("HOST") &&
                                  message->GetStringByName("HOST")[0] == '\0';
        if (isSyncAnswer)
            return got;
        got.push_back(summary(*message));
    }
    // Keeps what was collected and adds a marker, so a comparison with the expected list fails
    // visibly when the answer stays away.
    got.push_back("(no answer to the probe)");
    return got;
}

int DeskClient::login(const std::string& user, const std::string& password) {
    if (!send(RequestId::Login, {{"USER", user}, {"PASS", password}}))
        return -2;
    // The very next message has to be the login reply. Any other message that comes first also
    // gives -2, so nothing else should be pending when this is called.
    Message reply = next();
    if (!reply || reply->GetId() != -1)
        return -2;
    return reply->GetIntByName("RET_");
}

bool DeskClient::loginAndJoin(const std::string& host, const std::string& show,
                              const std::string& password, const std::string& user,
                              const std::string& userPassword) {
    if (login(user, userPassword) != 1)
        return false;
    // The result is not tested here, since a failed send shows up as missing replies below.
    send(RequestId::ConnectToShow,
         {{"SSN_", 0}, {"SHOW", show}, {"PASS", password}, {"HOST", host}});
    // Takes both replies off the queue before judging either, so after a successful join the next
    // message is the first one that follows the show info. When the replies stay away, each call
    // waits its full time.
    Message status = next();
    Message info = next();
    return status && status->GetId() == 22 && status->GetIntByName("ENUM") == 5 && info &&
           info->GetId() == 3;
}

std::vector<std::string> DeskClient::list(RequestId id, const Fields& fields) {
    std::vector<std::string> entries;
    if (!send(id, fields))
        return {"(cannot send)"};
    while (Message message = next()) {
        entries.push_back(summary(*message));
        // A status message (22) also ends the collection, because a request may be answered by a
        // status instead of entries. This lets tests use list for requests that are only
        // acknowledged.
        if (message->GetId() == 22 || message->GetIntByName("LAST") != 0)
            break;
    }
    return entries;
}

std::size_t DeskClient::readableBytes() const {
    int bytes = 0;
    if (::ioctl(m_socket.handle(), FIONREAD, &bytes) != 0 || bytes < 0)
        return 0;
    return static_cast<std::size_t>(bytes);
}

void DeskClient::shrinkReceiveBuffer() {
    const int bytes = 4096;
    ::setsockopt(m_socket.handle(), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

// Called by the frame reader with one whole payload. Parse has to account for exactly length
// bytes, so a message with bytes left over is refused just like one cut short. Returning false
// goes with m_broken, after which fill reads nothing more.
bool DeskClient::OnFrame(const BYTE* payload, DWORD length) {
    auto message = std::make_unique<CMsg2>();
    if (length == 0 || message->Parse(payload, length) != length) {
        m_broken = true;
        return false;
    }
    m_received.push_back(std::move(message));
    return true;
}

// Does one poll and one recv. True means that reading may go on, not that a message is ready,
// which is why callers loop.
bool DeskClient::fill(std::chrono::milliseconds timeout) {
    if (!m_connected || m_ended || m_broken)
        return false;
    pollfd entry{m_socket.handle(), POLLIN, 0};
    if (poll(&entry, 1, static_cast<int>(timeout.count())) <= 0)
        return false;
    std::uint8_t buffer[16384];
    const ssize_t got = ::recv(m_socket.handle(), buffer, sizeof buffer, 0);
    if (got <= 0) {
        // An interrupted or empty read is no end of the link; the caller works out its remaining
        // time and tries again.
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return true;
        // Both an orderly close (0) and any other receive error, such as a reset, count as the
        // end.
        m_ended = true;
        return false;
    }
    // One read can hold several frames or a piece of one. The reader keeps its place between
    // calls, so each byte is fed exactly once and in order.
    for (ssize_t i = 0; i < got; ++i) {
        if (!m_reader.PutByte(buffer[i])) {
            m_broken = true;
            return false;
        }
    }
    return true;
}

} // namespace hubsim::test
