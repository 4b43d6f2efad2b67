/*
 * Runs the server in rounds on one thread: ready descriptors first, then due timers, then the idle
 * hooks. Each watch has an id that travels in its epoll event and is looked up again at dispatch,
 * so an event for a watch already removed finds nothing. The next timer limits how long a round
 * may wait. Termination signals arrive through a descriptor watched like the others, whose handler
 * clears the flag that run() tests.
 */
#include "hubsim/server/EventLoop.h"

#include "hubsim/base/Log.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/epoll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace hubsim {

EventLoop::EventLoop(TimerQueue& timers)
    : m_timers(timers)
    , m_epoll(epoll_create1(EPOLL_CLOEXEC)) {}

EventLoop::~EventLoop() = default;

bool EventLoop::add(int fd, std::uint32_t events, Handler handler, WatchId* id) {
    // Ids count up and are not handed out again, whereas the system reuses descriptor numbers: an
    // event left over from a closed socket cannot reach the handler of a new one.
    const WatchId watchId = m_nextId++;
    epoll_event event{};
    event.events = events;
    event.data.u64 = watchId;
    if (epoll_ctl(m_epoll.get(), EPOLL_CTL_ADD, fd, &event) != 0)
        return false;
    m_watches.emplace(watchId, Watch{fd, std::make_shared<Handler>(std::move(handler))});
    if (id)
        *id = watchId;
    return true;
}

void EventLoop::modify(WatchId id, std::uint32_t events) {
    const auto found = m_watches.find(id);
    if (found == m_watches.end())
        return;
    epoll_event event{};
    event.events = events;
    event.data.u64 = id;
    epoll_ctl(m_epoll.get(), EPOLL_CTL_MOD, found->second.fd, &event);
}

void EventLoop::remove(WatchId id) {
    const auto found = m_watches.find(id);
    if (found == m_watches.end())
        return;
    // The descriptor must still be open here, so remove the watch before closing it; afterwards
    // its number may belong to another socket.
    epoll_ctl(m_epoll.get(), EPOLL_CTL_DEL, found->second.fd, nullptr);
    m_watches.erase(found);
}

void EventLoop::addIdleHook(std::function<void()> hook) {
    m_idleHooks.push_back(std::move(hook));
}

bool EventLoop::run() {
    if (!m_epoll.isValid()) {
        Log::line(std::string("cannot create the event loop: ") + std::strerror(errno));
        return false;
    }
    m_running = true;
    while (m_running)
        runOnce(-1);
    return true;
}

void EventLoop::runOnce(int maxWaitMs) {
    std::array<epoll_event, 64> events;
    const int count = epoll_wait(m_epoll.get(), events.data(), static_cast<int>(events.size()),
                                 waitTimeout(maxWaitMs));
    // A failed wait, such as one interrupted by a signal, gives -1: no handler runs, but the
    // timers and hooks still do.
    for (int i = 0; i < count; ++i) {
        // epoll_event is packed: copy its fields out before using them.
        const WatchId id = events[static_cast<std::size_t>(i)].data.u64;
        const std::uint32_t ready = events[static_cast<std::size_t>(i)].events;
        const auto found = m_watches.find(id);
        if (found == m_watches.end())
            continue;                               // removed by an earlier handler of this round
        const auto handler = found->second.handler; // keeps it alive if it removes itself
        (*handler)(ready);
    }
    // Timers run before the hooks, so output they queue can be flushed in the same round.
    m_timers.runDue();
    for (const auto& hook : m_idleHooks)
        hook();
}

int EventLoop::waitTimeout(int maxWaitMs) const {
    int timeout = maxWaitMs;
    if (const auto deadline = m_timers.nextDeadline()) {
        if (const auto delay = m_timers.clock().realDelayUntil(*deadline)) {
            // Round up, so the wake-up finds the timer due.
            const auto ms = static_cast<int>(std::min<long long>(delay->count() + 1, 60'000));
            // A negative limit means wait without end, so the timer's delay replaces it; otherwise
            // the shorter wins. For a timer 250 ms away, -1 becomes 251 and 100 stays 100. Beyond
            // the 60-second cap the loop merely wakes early and waits again.
            timeout = timeout < 0 ? ms : std::min(timeout, ms);
        }
    }
    return timeout;
}

bool EventLoop::stopOnTerminationSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // The signals must be blocked for the descriptor to receive them; otherwise their default
    // action would end the process.
    if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0)
        return false;
    m_signals.reset(signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC));
    if (!m_signals.isValid())
        return false;
    return add(m_signals.get(), EPOLLIN, [this](std::uint32_t) {
        signalfd_siginfo info{};
        // Reads until none is left, when the non-blocking read fails; a signal left unread would
        // wake the loop again.
        while (::read(m_signals.get(), &info, sizeof info) == sizeof info) {
            Log::line("signal " + std::to_string(info.ssi_signo) + ", stopping");
            // Looked at only between rounds, so the timers and idle hooks of this round still run.
            m_running = false;
        }
    });
}

} // namespace hubsim
