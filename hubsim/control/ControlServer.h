#pragma once

#include "hubsim/control/ControlCommands.h"
#include "hubsim/server/EventLoop.h"
#include "hubsim/server/ListeningSocket.h"
#include "hubsim/server/OutputBuffer.h"
#include "hubsim/world/Endpoint.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hubsim {

// The control port: a line-oriented text interface on its own loopback port,
// and on standard input (answers on standard output). Every command is answered
// by data lines that start with two blanks, then one line "OK [text]" or
// "ERR reason"; trace lines, for a client that asked, start with "TRACE ".
// Event-loop thread only.
class ControlServer {
public:
    // A client sending a longer line is cut off.
    static constexpr std::size_t kMaxLine = 1u << 20;

    ControlServer(EventLoop& loop, ControlContext context);
    ~ControlServer();

    ControlServer(const ControlServer&) = delete;
    ControlServer& operator=(const ControlServer&) = delete;

    bool listen(const Endpoint& endpoint, std::string& error);
    std::uint16_t port() const { return m_listener ? m_listener->port() : 0; }
    // Reads commands from standard input too; false when it cannot be watched
    // (a regular file or /dev/null, for example).
    bool watchStandardInput();

private:
    struct Client {
        int id = 0;
        int inFd = -1;
        int outFd = -1;
        UniqueFd owned; // the socket; standard input and output are not ours
        WatchId watch = 0;
        std::string input;
        OutputBuffer output;
        ControlCaller caller;
        bool closed = false;
    };

    void acceptAll();
    Client& addClient(int inFd, int outFd, UniqueFd owned);
    void onEvents(Client& client, std::uint32_t events);
    void runLines(Client& client);
    void write(Client& client, const std::string& text);
    void flush(Client& client);
    void closeClient(Client& client, const std::string& reason);

    EventLoop& m_loop;
    ControlContext m_context;
    ControlCommands m_commands;
    std::unique_ptr<ListeningSocket> m_listener;
    WatchId m_listenWatch = 0;
    std::map<int, std::unique_ptr<Client>> m_clients;
    std::vector<std::unique_ptr<Client>> m_closed;
    int m_nextId = 1;
};

} // namespace hubsim
