#pragma once

#include "hubsim/world/SessionId.h"

#include <functional>
#include <string>
#include <vector>

namespace linkctl {
class CMsg2;
}

namespace hubsim {

class EventLoop;
class HubServer;
class ManualClock;
class Show;
struct Station;
class TimerQueue;
class Tracer;
class World;

// What a command answers: OK or ERR with a text, and data lines for listings.
struct ControlReply {
    bool ok = true;
    std::string text;
    std::vector<std::string> lines;

    static ControlReply success(std::string text = {}) { return {true, std::move(text), {}}; }
    static ControlReply failure(std::string text) { return {false, std::move(text), {}}; }
};

// The client a command came from: where its trace lines go.
struct ControlCaller {
    std::function<void(const std::string& line)> write;
    int traceSubscription = 0; // 0: not tracing
};

struct ControlContext {
    HubServer& server;
    World& world;
    Tracer& tracer;
    TimerQueue& timers;
    EventLoop& loop;
    ManualClock* manualClock = nullptr; // only when the server runs on a manual clock
};

// The test-control language: one command a line, words as in the
// configuration (double quotes around names with blanks). Lines are numbered
// from 0, as on the wire. Event-loop thread only.
class ControlCommands {
public:
    explicit ControlCommands(ControlContext context);

    ControlReply execute(const std::string& line, ControlCaller& caller);
    static std::vector<std::string> help();

private:
    using Words = std::vector<std::string>;

    ControlReply sessions(const Words& words, ControlCaller& caller);
    ControlReply lines(const Words& words, ControlCaller& caller);
    ControlReply ring(const Words& words, ControlCaller& caller);
    ControlReply hangup(const Words& words, ControlCaller& caller);
    ControlReply state(const Words& words, ControlCaller& caller);
    ControlReply press(const Words& words, ControlCaller& caller);
    ControlReply stationAdd(const Words& words, ControlCaller& caller);
    ControlReply stationRemove(const Words& words, ControlCaller& caller);
    ControlReply stationMode(const Words& words, ControlCaller& caller);
    ControlReply hostDown(const Words& words, ControlCaller& caller);
    ControlReply hostUp(const Words& words, ControlCaller& caller);
    ControlReply showActive(const Words& words, ControlCaller& caller);
    ControlReply changeShow(const Words& words, ControlCaller& caller);
    ControlReply status(const Words& words, ControlCaller& caller);
    ControlReply refuse(const Words& words, ControlCaller& caller);
    ControlReply text(const Words& words, ControlCaller& caller);
    ControlReply send(const Words& words, ControlCaller& caller);
    ControlReply rawFrame(const Words& words, ControlCaller& caller);
    ControlReply badFrame(const Words& words, ControlCaller& caller);
    ControlReply freeze(const Words& words, ControlCaller& caller);
    ControlReply stall(const Words& words, ControlCaller& caller);
    ControlReply kill(const Words& words, ControlCaller& caller);
    ControlReply trace(const Words& words, ControlCaller& caller);
    ControlReply advance(const Words& words, ControlCaller& caller);
    ControlReply quit(const Words& words, ControlCaller& caller);
    ControlReply helpCommand(const Words& words, ControlCaller& caller);

    struct Command {
        const char* name;
        std::size_t minWords; // the command word included
        std::size_t maxWords; // 0: no limit
        const char* usage;
        ControlReply (ControlCommands::*run)(const Words&, ControlCaller&);
    };
    static const std::vector<Command>& commands();

    Show* findShow(const std::string& host, const std::string& show, std::string& error) const;
    // The show, when its host is up: the telephone side of a host that is down does nothing.
    Show* findLiveShow(const std::string& host, const std::string& show, std::string& error) const;
    // SESSION (s3 or 3), HOST:SHOW (its members) or all (every logged-in session).
    bool resolveTargets(const std::string& target, std::vector<SessionId>& sessions,
                        std::string& error);
    // Sends to the targets a message that a desk can take, or refuses it.
    ControlReply sendToDesks(const std::vector<SessionId>& targets, const linkctl::CMsg2& message);

    ControlContext m_context;
};

} // namespace hubsim
