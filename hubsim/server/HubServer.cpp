#include "hubsim/server/HubServer.h"

#include "hubsim/base/Log.h"
#include "hubsim/wire/FrameTrace.h"
#include "hubsim/wire/MessageIds.h"
#include "hubsim/wire/Tracer.h"
#include "linkctl/message/CMsg2.h"
#include "linkctl/transport/FrameFormat.h"

#include <functional>
#include <optional>
#include <sys/epoll.h>

namespace hubsim {
namespace {

// While a desk is held these wait for its release: its texts, and what would
// move it away from the show they were posted to. Everything else it asks is
// answered at once.
bool waitsWhileHeld(const linkctl::CMsg2& message) {
    switch (static_cast<RequestId>(message.GetId())) {
    case RequestId::PostText:
    case RequestId::Login:
    case RequestId::ChangeShow:
    case RequestId::ConnectToShow:
        return true;
    default:
        return false;
    }
}

std::size_t heldBackSize(const linkctl::CMsg2& message) {
    return linkctl::FrameHeaderSize + message.GetEncodedSize();
}

} // namespace

HubServer::HubServer(EventLoop& loop, World& world, Tracer& tracer)
    : m_loop(loop)
    , m_tracer(tracer)
    , m_hub(world, *this) {
    m_loop.addIdleHook([this] {
        // Output that drains may release a sender, whose waiting requests make
        // more output: round again until nothing more is released.
        do {
            resumeReleased();
            closeMarked();
            flushPending();
        } while (!m_frozen && !m_released.empty());
        m_closed.clear();
    });
}

HubServer::~HubServer() {
    for (auto& [id, connection] : m_connections)
        m_loop.remove(connection->watch);
    if (m_listener)
        m_loop.remove(m_listenWatch);
}

bool HubServer::listen(const Endpoint& endpoint, std::string& error) {
    auto listener = std::make_unique<ListeningSocket>(endpoint);
    if (!listener->isValid()) {
        error = "cannot listen on " + endpoint.text() + ": " + listener->error();
        return false;
    }
    m_listener = std::move(listener);
    m_loop.add(
        m_listener->fd(), EPOLLIN, [this](std::uint32_t) { acceptAll(); }, &m_listenWatch);
    return true;
}

const DeskConnection* HubServer::findConnection(SessionId id) const {
    const auto found = m_connections.find(id);
    return found == m_connections.end() ? nullptr : found->second.get();
}

void HubServer::setFrozen(bool frozen) {
    if (frozen == m_frozen)
        return;
    m_frozen = frozen;
    Log::line(frozen ? "frozen: reading and answering nothing" : "thawed");
    // Taking the sockets out of the loop, rather than asking for no events,
    // keeps a peer's hang-up from waking the loop over and over.
    if (frozen) {
        m_loop.remove(m_listenWatch);
        for (auto& [id, connection] : m_connections)
            m_loop.remove(connection->watch);
        return;
    }
    if (m_listener)
        m_loop.add(
            m_listener->fd(), EPOLLIN, [this](std::uint32_t) { acceptAll(); }, &m_listenWatch);
    // The time frozen is the server's, not the desks': no one has stalled in it.
    const TimePoint now = m_loop.timers().clock().now();
    for (auto& [id, connection] : m_connections) {
        connection->lastOutputTaken = now;
        watchConnection(*connection);
        m_unflushed.insert(id);
    }
}

void HubServer::setStalled(bool stalled) {
    if (stalled == m_stalled)
        return;
    m_stalled = stalled;
    Log::line(stalled ? "stalled: reading nothing from the desks" : "reading again");
    if (m_frozen)
        return; // thawing watches each connection as it is then
    for (auto& [id, connection] : m_connections) {
        connection->watchedEvents = wantedEvents(*connection);
        m_loop.modify(connection->watch, connection->watchedEvents);
    }
}

bool HubServer::kill(SessionId id, const std::string& reason) {
    const auto found = m_connections.find(id);
    if (found == m_connections.end())
        return false;
    closeConnection(*found->second, reason);
    return true;
}

void HubServer::killAll(const std::string& reason) {
    std::vector<SessionId> ids;
    for (const auto& entry : m_connections)
        ids.push_back(entry.first);
    for (SessionId id : ids)
        kill(id, reason);
}

bool HubServer::sendRaw(SessionId id, const std::vector<std::uint8_t>& bytes) {
    const auto found = m_connections.find(id);
    if (found == m_connections.end())
        return false;
    if (m_tracer.enabled())
        m_tracer.line("OUT " + sessionName(id) + " raw " + std::to_string(bytes.size()) + " bytes");
    queueFrame(*found->second, bytes.data(), bytes.size());
    return true;
}

void HubServer::send(SessionId session, const linkctl::CMsg2& message) {
    sendToMany({session}, message);
}

void HubServer::sendToMany(const std::vector<SessionId>& sessions, const linkctl::CMsg2& message) {
    queueToMany(sessions, message, kNoSession);
}

void HubServer::relayToMany(SessionId sender, const std::vector<SessionId>& readers,
                            const linkctl::CMsg2& message) {
    queueToMany(readers, message, sender);
}

void HubServer::queueToMany(const std::vector<SessionId>& sessions, const linkctl::CMsg2& message,
                            SessionId sender) {
    if (sessions.empty())
        return;
    const std::uint16_t size = message.GetEncodedSize();
    if (size == 0) {
        Log::line("a message of id " + std::to_string(message.GetId()) +
                  " is too large to send, dropped");
        return;
    }
    // Encoded once, copied to every desk.
    m_frame.resize(linkctl::FrameHeaderSize + size);
    linkctl::writeFrameHeader(m_frame.data(), size);
    message.Encode(m_frame.data() + linkctl::FrameHeaderSize);
    const std::string body =
        m_tracer.enabled() ? traceBody(TraceDirection::Out, message) : std::string();
    const std::optional<TextSender> textSender =
        sender == kNoSession ? std::nullopt : std::optional(textSenderOf(sender));
    for (SessionId id : sessions) {
        const auto found = m_connections.find(id);
        if (found == m_connections.end())
            continue;
        if (m_tracer.enabled())
            m_tracer.line("OUT " + sessionName(id) + " " + body);
        queueFrame(*found->second, m_frame.data(), m_frame.size(),
                   textSender ? &*textSender : nullptr);
    }
}

void HubServer::acceptAll() {
    while (auto socket = m_listener->accept()) {
        const SessionId id = m_nextId++;
        auto connection = std::make_unique<DeskConnection>(id, std::move(*socket));
        // Nothing saved up for a desk that connects and never logs in.
        connection->loggedInAt = m_loop.timers().clock().now();
        Log::line(sessionName(id) + " connected from " + connection->peer());
        m_hub.sessionOpened(id, connection->peer());
        DeskConnection& added = *connection;
        m_connections.emplace(id, std::move(connection));
        watchConnection(added);
    }
    if (const std::size_t refused = m_listener->takeRefusedCount())
        Log::line("out of file descriptors: refused " + std::to_string(refused) +
                  " desk connection(s); serving the " + std::to_string(m_connections.size()) +
                  " there are");
}

void HubServer::watchConnection(DeskConnection& connection) {
    connection.watchedEvents = wantedEvents(connection);
    m_loop.add(
        connection.fd(), connection.watchedEvents,
        [this, &connection](std::uint32_t events) { onEvents(connection, events); },
        &connection.watch);
}

void HubServer::onEvents(DeskConnection& connection, std::uint32_t events) {
    if (events & EPOLLOUT)
        m_unflushed.insert(connection.id());
    if (events & (EPOLLIN | EPOLLHUP | EPOLLERR | EPOLLRDHUP))
        readFrom(connection);
}

void HubServer::readFrom(DeskConnection& connection) {
    // A held desk with all it may keep held back is watched for its hang-up
    // alone, which ends it at once: nothing can be written to it any more.
    if (connection.isHeld() && !isRead(connection)) {
        closeAtInputEnd(connection, "the connection broke");
        return;
    }
    const auto result = connection.read(connection.unhandled);
    if (!result.open)
        connection.inputEnd = result.reason;
    handleUnhandled(connection);
}

void HubServer::handleUnhandled(DeskConnection& connection) {
    while (!connection.closed && !connection.closing) {
        const auto message = nextToHandle(connection);
        if (!message)
            break;
        if (m_tracer.enabled())
            m_tracer.line(traceLine(TraceDirection::In, connection.id(), *message));
        if (static_cast<RequestId>(message->GetId()) == RequestId::Login)
            connection.loggedInAt = m_loop.timers().clock().now();
        if (m_hub.handle(connection.id(), *message) == Hub::Verdict::Refused)
            closeConnection(connection, "unknown request " + std::to_string(message->GetId()));
    }
    if (connection.closed || connection.closing)
        return;
    // What arrived before a fault or the end of the stream is still handled
    // first: a desk's farewell comes right before it hangs up.
    if (connection.unhandled.empty() && connection.inputEnd) {
        closeAtInputEnd(connection, *connection.inputEnd);
        return;
    }
    updateWatch(connection);
}

std::unique_ptr<linkctl::CMsg2> HubServer::nextToHandle(DeskConnection& connection) {
    if (!connection.isHeld() && !connection.heldBack.empty()) {
        auto message = std::move(connection.heldBack.front());
        connection.heldBack.pop_front();
        connection.heldBackBytes -= heldBackSize(*message);
        return message;
    }
    while (!connection.unhandled.empty()) {
        auto message = std::move(connection.unhandled.front());
        connection.unhandled.pop_front();
        if (!connection.isHeld() || !waitsWhileHeld(*message))
            return message;
        connection.heldBackBytes += heldBackSize(*message);
        connection.heldBack.push_back(std::move(message));
    }
    return nullptr;
}

void HubServer::closeAtInputEnd(DeskConnection& connection, const std::string& reason) {
    // The desk is gone: what it sent that was held back would only be the
    // flood again, all at once, in front of the reader it was held for.
    if (connection.heldBack.empty()) {
        closeConnection(connection, reason);
        return;
    }
    closeConnection(connection, reason + "; " + std::to_string(connection.heldBack.size()) +
                                    " of its messages held back are dropped");
}

HubServer::TextSender HubServer::textSenderOf(SessionId id) const {
    const auto session = m_hub.sessions().find(id);
    const std::string name = session != m_hub.sessions().end() && session->second.loggedIn
                                 ? "user " + session->second.user
                                 : "desk " + sessionName(id);
    const DeskConnection* connection = findConnection(id);
    return TextSender{id, std::hash<std::string>{}(name),
                      connection ? connection->loggedInAt : m_loop.timers().clock().now()};
}

void HubServer::queueFrame(DeskConnection& connection, const std::uint8_t* frame,
                           std::size_t length, const TextSender* sender) {
    if (connection.closed || connection.closing)
        return;
    connection.queueBytes(frame, length, sender ? sender->desk : kNoSession);
    m_unflushed.insert(connection.id());
    const std::size_t pending = connection.pendingOutput();
    if (pending > kMaxPendingOutput) {
        closeAfterThisRound(connection, "more waits for the desk than the server keeps; " +
                                            std::to_string(pending) + " bytes waiting");
        return;
    }
    if (!sender)
        return;
    // Spent whether or not the reader is behind: a sender that floods a desk
    // that keeps up has nothing saved when that desk stops.
    const bool overdrawn = connection.allowances().spend(
        sender->key, length, m_loop.timers().clock().now(), sender->since);
    if (!overdrawn || pending <= kHighWaterMark ||
        connection.shares().of(sender->desk) <= kReleasedShare)
        return;
    if (DeskConnection* senderConnection = find(sender->desk))
        hold(*senderConnection, connection);
}

void HubServer::hold(DeskConnection& sender, DeskConnection& reader) {
    if (sender.closed || sender.closing || !reader.holding.insert(sender.id()).second)
        return;
    if (!sender.isHeld())
        Log::line(sessionName(sender.id()) + " held: " + sessionName(reader.id()) + " has " +
                  std::to_string(reader.pendingOutput()) + " bytes waiting, " +
                  std::to_string(reader.shares().of(sender.id())) + " of them its texts");
    sender.heldBy.insert(reader.id());
}

void HubServer::releaseHeldBy(DeskConnection& reader) {
    for (SessionId id : reader.holding)
        release(reader, id);
    reader.holding.clear();
}

void HubServer::releaseCaughtUp(DeskConnection& reader) {
    if (reader.pendingOutput() < kLowWaterMark) {
        releaseHeldBy(reader);
        return;
    }
    // A sender whose own texts the reader has taken goes on, however much
    // else still waits for the reader.
    for (auto held = reader.holding.begin(); held != reader.holding.end();) {
        if (reader.shares().of(*held) >= kReleasedShare) {
            ++held;
            continue;
        }
        release(reader, *held);
        held = reader.holding.erase(held);
    }
}

void HubServer::release(DeskConnection& reader, SessionId senderId) {
    DeskConnection* sender = find(senderId);
    if (!sender)
        return;
    sender->heldBy.erase(reader.id());
    if (!sender->isHeld())
        m_released.push_back(senderId);
}

void HubServer::resumeReleased() {
    if (m_frozen)
        return;
    const auto released = std::move(m_released);
    m_released.clear();
    for (SessionId id : released) {
        DeskConnection* sender = find(id);
        if (sender && !sender->isHeld() && !sender->closed && !sender->closing)
            handleUnhandled(*sender);
    }
}

void HubServer::closeAfterThisRound(DeskConnection& connection, std::string reason) {
    // Nothing more is queued for it or taken from it until it is closed.
    connection.closing = true;
    m_closing.emplace_back(connection.id(), std::move(reason));
}

void HubServer::closeMarked() {
    const auto marked = std::move(m_closing);
    m_closing.clear();
    for (const auto& [id, reason] : marked) {
        const auto found = m_connections.find(id);
        if (found != m_connections.end())
            closeConnection(*found->second, reason);
    }
}

void HubServer::closeConnection(DeskConnection& connection, const std::string& reason) {
    if (connection.closed)
        return;
    connection.closed = true;
    Log::line(sessionName(connection.id()) + " closed: " + reason);
    // Answers to what came before the fault still go out if the socket takes
    // them, and unread input is dropped so the close is an orderly one.
    if (!m_frozen)
        connection.flush();
    connection.discardInput();
    m_loop.remove(connection.watch);
    const SessionId id = connection.id();
    m_unflushed.erase(id);
    m_loop.timers().cancel(connection.stallCheck);
    releaseHeldBy(connection);
    for (SessionId readerId : connection.heldBy)
        if (DeskConnection* reader = find(readerId))
            reader->holding.erase(id);
    connection.heldBy.clear();
    const auto found = m_connections.find(id);
    m_closed.push_back(std::move(found->second));
    m_connections.erase(found);
    m_hub.sessionClosed(id);
}

void HubServer::flushPending() {
    if (m_frozen)
        return;
    const std::set<SessionId> pending = std::move(m_unflushed);
    m_unflushed.clear();
    for (SessionId id : pending)
        if (DeskConnection* connection = find(id))
            flush(*connection);
}

void HubServer::flush(DeskConnection& connection) {
    const std::size_t before = connection.pendingOutput();
    if (connection.flush() == OutputBuffer::FlushResult::Failed) {
        closeConnection(connection, "write failed");
        return;
    }
    const bool taken = connection.pendingOutput() < before;
    if (taken && connection.pendingOutput() > 0)
        connection.unsentInSocket = connection.socketUnsent();
    if (!connection.holding.empty())
        releaseCaughtUp(connection);
    watchForStall(connection, taken);
    updateWatch(connection);
}

void HubServer::watchForStall(DeskConnection& connection, bool outputTaken) {
    if (connection.pendingOutput() == 0) {
        m_loop.timers().cancel(connection.stallCheck);
        connection.stallCheck = 0;
        return;
    }
    // Waiting output starts the watch; each byte the socket takes starts it afresh.
    if (outputTaken || connection.stallCheck == 0)
        connection.lastOutputTaken = m_loop.timers().clock().now();
    if (connection.stallCheck == 0) {
        connection.unsentInSocket = connection.socketUnsent();
        scheduleStallCheck(connection, kStallLimit);
    }
}

void HubServer::scheduleStallCheck(DeskConnection& connection, std::chrono::milliseconds delay) {
    const SessionId id = connection.id();
    connection.stallCheck = m_loop.timers().schedule(delay, [this, id] { checkStall(id); });
}

void HubServer::checkStall(SessionId id) {
    DeskConnection* connection = find(id);
    if (!connection)
        return;
    connection->stallCheck = 0;
    if (connection->closing || connection->pendingOutput() == 0)
        return;
    const TimePoint now = m_loop.timers().clock().now();
    if (m_frozen)
        connection->lastOutputTaken = now;
    // The socket passing on anything since last looked at is the desk
    // reading: a slow reader empties a large socket long before the socket
    // takes more of the output.
    const std::size_t unsent = connection->socketUnsent();
    if (unsent < connection->unsentInSocket)
        connection->lastOutputTaken = now;
    connection->unsentInSocket = unsent;
    const auto quiet = now - connection->lastOutputTaken;
    if (quiet < kStallLimit) {
        scheduleStallCheck(*connection, kStallLimit - quiet);
        return;
    }
    // Timers may run in the middle of a control command: close after the round.
    closeAfterThisRound(*connection, "the desk reads nothing; " +
                                         std::to_string(connection->pendingOutput()) +
                                         " bytes waiting");
}

DeskConnection* HubServer::find(SessionId id) {
    const auto found = m_connections.find(id);
    return found == m_connections.end() ? nullptr : found->second.get();
}

void HubServer::updateWatch(DeskConnection& connection) {
    const std::uint32_t wanted = wantedEvents(connection);
    if (wanted == connection.watchedEvents)
        return;
    connection.watchedEvents = wanted;
    if (!m_frozen)
        m_loop.modify(connection.watch, wanted);
}

bool HubServer::isRead(const DeskConnection& connection) const {
    return !m_stalled && !connection.inputEnd &&
           (!connection.isHeld() || connection.heldBackBytes < kHeldBackLimit);
}

std::uint32_t HubServer::wantedEvents(const DeskConnection& connection) const {
    // Input is not read while the server is stalled, or after its end was
    // read: its requests, and its hang-up, wait in the socket. A held desk
    // with all it may keep held back is watched for its hang-up alone.
    const bool heldFull = !m_stalled && !connection.inputEnd && connection.isHeld() &&
                          !isRead(connection);
    return (isRead(connection) ? EPOLLIN : 0u) | (heldFull ? EPOLLRDHUP : 0u) |
           (connection.pendingOutput() > 0 ? EPOLLOUT : 0u);
}

} // namespace hubsim
