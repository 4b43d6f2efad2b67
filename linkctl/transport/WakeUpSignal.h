#pragma once

// A wake-up that a thread blocked in poll can wait for beside its socket: any
// thread signals it, the waiting thread drains it. Signals before a drain
// count as one. Without a kernel object to hold it (the system refused one),
// isValid is false and the waiter must poll in slices.
//
// Thread contract: signal and drain from any thread; never blocks.

namespace linkctl {

class WakeUpSignal {
public:
    WakeUpSignal();
    ~WakeUpSignal();
    WakeUpSignal(const WakeUpSignal&) = delete;
    WakeUpSignal& operator=(const WakeUpSignal&) = delete;

    bool isValid() const { return m_fd >= 0; }
    // The handle to poll for reading; -1 when not valid (poll skips it).
    int fd() const { return m_fd; }
    void signal();
    void drain();

private:
    const int m_fd;
};

} // namespace linkctl
