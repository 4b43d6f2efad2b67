#pragma once

#include "hubsim/base/TimerQueue.h"
#include "hubsim/server/UniqueFd.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace hubsim {

using WatchId = std::uint64_t;

// The server's one thread: waits on every socket with epoll and on the timer
// queue, calls the handler of each ready descriptor, runs due timers and then
// the idle hooks (where buffered output is flushed and closed sessions are
// reaped). A handler may add or remove watches, its own included. After
// stopOnTerminationSignals(), SIGINT and SIGTERM end run().
class EventLoop {
public:
    using Handler = std::function<void(std::uint32_t epollEvents)>;

    explicit EventLoop(TimerQueue& timers);
    ~EventLoop();

    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // False when the descriptor cannot be watched (a regular file, for example).
    bool add(int fd, std::uint32_t events, Handler handler, WatchId* id = nullptr);
    void modify(WatchId id, std::uint32_t events);
    void remove(WatchId id);

    void addIdleHook(std::function<void()> hook);

    // Blocks SIGINT and SIGTERM and has them end run() instead. Call it before
    // anyone can learn the process is ready, so that no signal comes too early.
    bool stopOnTerminationSignals();

    // Runs until stop() or a termination signal; false when the loop could not start.
    bool run();
    void stop() { m_running = false; }
    // One round: wait at most the given time (or until the next timer), dispatch, run hooks.
    void runOnce(int maxWaitMs);

    TimerQueue& timers() { return m_timers; }

private:
    struct Watch {
        int fd;
        std::shared_ptr<Handler> handler;
    };

    int waitTimeout(int maxWaitMs) const;

    TimerQueue& m_timers;
    UniqueFd m_epoll;
    UniqueFd m_signals;
    std::map<WatchId, Watch> m_watches;
    std::vector<std::function<void()>> m_idleHooks;
    WatchId m_nextId = 1;
    bool m_running = false;
};

} // namespace hubsim
