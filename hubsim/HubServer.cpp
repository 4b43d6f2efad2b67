/*
 * Owns the desk connections and moves messages between their sockets and the hub. The loop's
 * events lead through onEvents and readFrom to m_hub.handle; what the hub sends comes back through
 * sendToMany into each connection's output buffer. Writing waits for the idle hook, which closes
 * marked connections, then flushes, then frees closed ones. A connection is either closed at once
 * or marked as closing until that hook runs, and in neither state does it take further output.
 */
#include "hubsim/HubServer.h"

#include "hubsim/FrameTrace.h"
#include "hubsim/Log.h"
#include "hubsim/Tracer.h"
#include "linkctl/message/CMsg2.h"
#include "linkctl/transport/FrameFormat.h"

#include <sys/epoll.h>

namespace hubsim {
namespace {

std::string name(SessionId id) {
    return "s" + std::to_string(id);
}

} // namespace

HubServer::HubServer(EventLoop& loop, World& world, Tracer& tracer)
    : m_loop(loop)
    , m_tracer(tracer)
    , m_hub(world, *this) {
    // The order matters. Closing a desk may make the hub queue notices for others, which the flush
    // then sends. Closed connections are freed last, because handlers of this round may still have
    // held references to them.
    m_loop.addIdleHook([this] {
        closeMarked();
        flushPending();
        m_closed.clear();
    });
}

HubServer::~HubServer() {
    // The loop's callbacks capture this object and its connections, so they must be gone before
    // the members are destroyed.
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
    for (auto& [id, connection] : m_connections) {
        watchConnection(*connection);
        // Output queued during the freeze was not flushed, so each connection gets a flush at the
        // next idle hook.
        m_unflushed.insert(id);
    }
}

void HubServer::setStalled(bool stalled) {
    if (stalled == m_stalled)
        return;
    // Set before the loop below, since wantedEvents reads it.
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
    // kill erases from m_connections, which would invalidate an iterator over it, so the ids are
    // copied first.
    std::vector<SessionId> ids;
    for (const auto& entry : m_connections)
        ids.push_back(entry.first);
    for (SessionId id : ids)
        kill(id, reason);
}

// The bytes go out as given, with no header added and no check, so a caller can send a broken
// frame on purpose.
bool HubServer::sendRaw(SessionId id, const std::vector<std::uint8_t>& bytes) {
    const auto found = m_connections.find(id);
    if (found == m_connections.end())
        return false;
    if (m_tracer.enabled())
        m_tracer.line("OUT " + name(id) + " raw " + std::to_string(bytes.size()) + " bytes");
    queueFrame(*found->second, bytes.data(), bytes.size());
    return true;
}

void HubServer::send(SessionId session, const linkctl::CMsg2& message) {
    sendToMany({session}, message);
}

void HubServer::sendToMany(const std::vector<SessionId>& sessions, const linkctl::CMsg2& message) {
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
    for (SessionId id : sessions) {
        const auto found = m_connections.find(id);
        if (found == m_connections.end())
            continue;
        if (m_tracer.enabled())
            m_tracer.line("OUT " + name(id) + " " + body);
        queueFrame(*found->second, m_frame.data(), m_frame.size());
    }
}

void HubServer::acceptAll() {
    // One event may stand for several waiting desks, so accept until none is left.
    while (auto socket = m_listener->accept()) {
        const SessionId id = m_nextId++;
        auto connection = std::make_unique<DeskConnection>(id, std::move(*socket));
        Log::line(name(id) + " connected from " + connection->peer());
        m_hub.sessionOpened(id, connection->peer());
        // The reference outlives the move below, because only the pointer moves and the object
        // stays where it is. The watch callback depends on that as well.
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

// Flushing is left to the idle hook. A hang-up or error goes through read(), whose recv result
// supplies the reason for the close.
void HubServer::onEvents(DeskConnection& connection, std::uint32_t events) {
    if (events & EPOLLOUT)
        m_unflushed.insert(connection.id());
    if (events & (EPOLLIN | EPOLLHUP | EPOLLERR))
        readFrom(connection);
}

void HubServer::readFrom(DeskConnection& connection) {
    DeskConnection::Messages messages;
    const auto result = connection.read(messages);
    // What arrived before a fault or the end of the stream is still handled:
    // a desk's farewell comes right before it hangs up.
    for (auto& message : messages) {
        // Handling one message can close this connection or mark it, and the messages after it are
        // then dropped. A closed connection lives on in m_closed until the idle hook, so its flags
        // may still be read.
        if (connection.closed || connection.closing)
            return;
        if (m_tracer.enabled())
            m_tracer.line(traceLine(TraceDirection::In, connection.id(), *message));
        if (m_hub.handle(connection.id(), *message) == Hub::Verdict::Refused)
            closeConnection(connection, "unknown request " + std::to_string(message->GetId()));
    }
    if (!result.open && !connection.closed)
        closeConnection(connection, result.reason);
}

void HubServer::queueFrame(DeskConnection& connection, const std::uint8_t* frame,
                           std::size_t length) {
    if (connection.closed || connection.closing)
        return;
    connection.queueBytes(frame, length);
    m_unflushed.insert(connection.id());
    // The hub may be in the middle of handling a request when it sends, so the connection is
    // marked here. Closing it now would call sessionClosed from inside that work.
    if (connection.pendingOutput() > kMaxPendingOutput)
        closeAfterThisRound(connection, "the desk reads nothing; " +
                                            std::to_string(connection.pendingOutput()) +
                                            " bytes waiting");
}

void HubServer::closeAfterThisRound(DeskConnection& connection, std::string reason) {
    // Nothing more is queued for it or taken from it until it is closed.
    connection.closing = true;
    m_closing.emplace_back(connection.id(), std::move(reason));
}

void HubServer::closeMarked() {
    // Taken out first: closing one desk makes the hub react, and what it sends may mark another
    // desk while this loop runs.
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
    // Set first, so that nested calls and queueFrame leave this connection alone.
    connection.closed = true;
    Log::line(name(connection.id()) + " closed: " + reason);
    // Answers to what came before the fault still go out if the socket takes
    // them, and unread input is dropped so the close is an orderly one.
    if (!m_frozen)
        connection.flush();
    connection.discardInput();
    m_loop.remove(connection.watch);
    const SessionId id = connection.id();
    m_unflushed.erase(id);
    const auto found = m_connections.find(id);
    // Moved, not destroyed, because callers such as readFrom still use the reference. The hub is
    // told last, when the id can no longer be found and nothing can be queued for it.
    m_closed.push_back(std::move(found->second));
    m_connections.erase(found);
    m_hub.sessionClosed(id);
}

void HubServer::flushPending() {
    if (m_frozen)
        return;
    // Taken out into a local set, since closeConnection erases from m_unflushed and new output
    // inserts into it.
    const std::set<SessionId> pending = std::move(m_unflushed);
    m_unflushed.clear();
    for (SessionId id : pending) {
        const auto found = m_connections.find(id);
        if (found == m_connections.end())
            continue;
        DeskConnection& connection = *found->second;
        if (connection.flush() == OutputBuffer::FlushResult::Failed) {
            closeConnection(connection, "write failed");
            continue;
        }
        const std::uint32_t wanted = wantedEvents(connection);
        // EPOLLOUT is asked for only while output is left over. A socket with room reports it
        // again and again, so leaving it on would keep the loop awake.
        if (wanted != connection.watchedEvents) {
            connection.watchedEvents = wanted;
            m_loop.modify(connection.watch, wanted);
        }
    }
}

std::uint32_t HubServer::wantedEvents(const DeskConnection& connection) const {
    // While stalled a desk's requests, and its hang-up, wait in the socket.
    const std::uint32_t input = m_stalled ? 0 : EPOLLIN;
    // With 300 bytes pending this gives input and output, or output alone while stalled, so
    // answers still drain.
    return connection.pendingOutput() > 0 ? input | EPOLLOUT : input;
}

} // namespace hubsim
