/*
 * Takes command lines from sockets and standard input, runs them through ControlCommands and
 * writes the answers back. Input goes from onEvents to runLines, and replies and trace lines share
 * one path, write then flush, into the client's output buffer. Because flush can close a client,
 * closing may happen in the middle of a command, so code that has written must check the closed
 * flag before going on. A closed client leaves m_clients at once but stays allocated in m_closed
 * until the loop is idle.
 */
#include "hubsim/control/ControlServer.h"

#include "hubsim/base/Log.h"
#include "hubsim/wire/Tracer.h"

#include <cerrno>
#include <sys/epoll.h>
#include <unistd.h>

namespace hubsim {
namespace {

// A client that reads nothing while trace lines pile up is let go.
constexpr std::size_t kMaxPendingOutput = 16u << 20;

} // namespace

ControlServer::ControlServer(EventLoop& loop, ControlContext context)
    : m_loop(loop)
    , m_context(context)
    , m_commands(context) {
    // Callers further up the stack may still hold a reference to a closed client, so it is freed
    // only here, not in closeClient.
    m_loop.addIdleHook([this] { m_closed.clear(); });
}

ControlServer::~ControlServer() {
    for (auto& [id, client] : m_clients) {
        m_loop.remove(client->watch);
        if (client->caller.traceSubscription != 0)
            m_context.tracer.unsubscribe(client->caller.traceSubscription);
    }
    if (m_listener)
        m_loop.remove(m_listenWatch);
}

bool ControlServer::listen(const Endpoint& endpoint, std::string& error) {
    auto listener = std::make_unique<ListeningSocket>(endpoint);
    if (!listener->isValid()) {
        error = "cannot listen for control on " + endpoint.text() + ": " + listener->error();
        return false;
    }
    m_listener = std::move(listener);
    m_loop.add(
        m_listener->fd(), EPOLLIN, [this](std::uint32_t) { acceptAll(); }, &m_listenWatch);
    return true;
}

bool ControlServer::watchStandardInput() {
    Client& client = addClient(STDIN_FILENO, STDOUT_FILENO, UniqueFd());
    if (client.watch != 0)
        return true;
    // A watch of 0 means the loop did not take the descriptor; epoll, for one, refuses a regular
    // file redirected to standard input. No callback is registered then, so the client can be
    // erased directly.
    m_clients.erase(client.id);
    return false;
}

void ControlServer::acceptAll() {
    while (auto socket = m_listener->accept()) {
        // Read before the call, since the move in the argument list could otherwise empty the
        // descriptor first.
        const int fd = socket->fd.get();
        Client& client = addClient(fd, fd, std::move(socket->fd));
        Log::line("control client c" + std::to_string(client.id) + " from " + socket->peer);
    }
    if (const std::size_t refused = m_listener->takeRefusedCount())
        Log::line("out of file descriptors: refused " + std::to_string(refused) +
                  " control connection(s)");
}

ControlServer::Client& ControlServer::addClient(int inFd, int outFd, UniqueFd owned) {
    auto client = std::make_unique<Client>();
    client->id = m_nextId++;
    client->inFd = inFd;
    client->outFd = outFd;
    client->owned = std::move(owned);
    // The reference outlives the move into the map: only the pointer moves, the Client stays where
    // it is, and both callbacks rely on that.
    Client& added = *client;
    added.caller.write = [this, &added](const std::string& line) {
        write(added, line + "\n");
    };
    m_clients.emplace(added.id, std::move(client));
    if (!m_loop.add(
            inFd, EPOLLIN, [this, &added](std::uint32_t events) { onEvents(added, events); },
            &added.watch))
        added.watch = 0;
    return added;
}

void ControlServer::onEvents(Client& client, std::uint32_t events) {
    if (events & EPOLLOUT)
        flush(client);
    // The flush above may have closed the client. Hang-ups and errors go on to read, which reports
    // them as 0 or a failure.
    if (!(events & (EPOLLIN | EPOLLHUP | EPOLLERR)) || client.closed)
        return;
    char bytes[4096];
    const ssize_t count = ::read(client.inFd, bytes, sizeof bytes);
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (count <= 0) {
        runLines(client);
        closeClient(client, "end of input");
        return;
    }
    client.input.append(bytes, static_cast<std::size_t>(count));
    runLines(client);
    // Complete lines are already gone from the buffer, so the limit applies to the unfinished rest
    // alone.
    if (!client.closed && client.input.size() > kMaxLine)
        closeClient(client, "line too long");
}

// Runs each complete line and keeps the remainder: "status\r\n\nli" executes "status", skips the
// blank line and leaves "li" for the next read.
void ControlServer::runLines(Client& client) {
    std::size_t end;
    while (!client.closed && (end = client.input.find('\n')) != std::string::npos) {
        std::string line = client.input.substr(0, end);
        client.input.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        const ControlReply reply = m_commands.execute(line, client.caller);
        std::string text;
        for (const auto& data : reply.lines)
            text += "  " + data + "\n";
        // Data lines are indented by two blanks, so the unindented OK or ERR marks the end of the
        // reply.
        text += reply.ok ? "OK" : "ERR";
        if (!reply.text.empty())
            text += " " + reply.text;
        write(client, text + "\n");
    }
}

void ControlServer::write(Client& client, const std::string& text) {
    if (client.closed)
        return;
    client.output.append(text);
    flush(client);
}

void ControlServer::flush(Client& client) {
    if (client.closed)
        return;
    const auto result = client.output.flushTo(client.outFd);
    if (result == OutputBuffer::FlushResult::Failed) {
        closeClient(client, "write failed");
        return;
    }
    if (client.output.pending() > kMaxPendingOutput) {
        closeClient(client, "it reads nothing");
        return;
    }
    // Standard output is written as it comes; only a socket waits for room.
    if (client.watch != 0 && client.inFd == client.outFd)
        m_loop.modify(client.watch, client.output.empty() ? EPOLLIN : EPOLLIN | EPOLLOUT);
}

void ControlServer::closeClient(Client& client, const std::string& reason) {
    if (client.closed)
        return;
    client.closed = true;
    if (client.owned.isValid())
        Log::line("control client c" + std::to_string(client.id) + " closed: " + reason);
    if (client.caller.traceSubscription != 0)
        m_context.tracer.unsubscribe(client.caller.traceSubscription);
    m_loop.remove(client.watch);
    const auto found = m_clients.find(client.id);
    // Ownership moves out before the erase, which would otherwise destroy the client while it is
    // in use.
    m_closed.push_back(std::move(found->second));
    m_clients.erase(found);
}

} // namespace hubsim
