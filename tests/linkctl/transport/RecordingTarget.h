#pragma once

// A message target that keeps every outcome it is told, for tests of the
// threads that report to one. It can hold a write thread inside its
// connect-success report, so that a test decides when the thread goes on.

#include "linkctl/transport/IMessageTarget.h"
#include "platform/win32/Event.h"
#include "tests/linkctl/transport/BoundedWait.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace linkctl::test {

enum class OutcomeKind {
    ConnectFailed,
    ConnectSucceeded,
    Message,
    ReadError,
    WriteError,
    DataError
};

struct Outcome {
    OutcomeKind kind;
    DWORD context;
    std::vector<std::uint8_t> payload;

    bool operator==(const Outcome&) const = default;
};

class RecordingTarget final : public IMessageTarget {
public:
    ~RecordingTarget() { openGate(); }

    bool OnConnectFailed(DWORD context) override {
        record({OutcomeKind::ConnectFailed, context, {}});
        return true;
    }
    bool OnConnectSucceeded(DWORD context) override {
        record({OutcomeKind::ConnectSucceeded, context, {}});
        std::unique_lock guard(m_lock);
        if (context == m_heldContext) {
            m_holding = true;
            m_changed.notify_all();
            m_changed.wait(guard, [this] { return !m_gateClosed; });
            m_holding = false;
        }
        return true;
    }
    bool OnMessage(const BYTE* payload, DWORD length, DWORD context) override {
        record({OutcomeKind::Message, context, {payload, payload + length}});
        if (m_throwOnMessage)
            throw std::runtime_error("target failed");
        return m_acceptMessages;
    }
    void OnReadError(DWORD context) override { record({OutcomeKind::ReadError, context, {}}); }
    void OnWriteError(DWORD context) override { record({OutcomeKind::WriteError, context, {}}); }
    void OnDataError(DWORD context) override { record({OutcomeKind::DataError, context, {}}); }
    win32::WaitableObject* roomForMessages() override { return m_roomLimited ? &m_room : nullptr; }
    void OnFramesPassedOn(DWORD) override {
        std::lock_guard guard(m_lock);
        m_passedOn = m_outcomes.size();
        m_changed.notify_all();
    }

    void setAcceptMessages(bool accept) { m_acceptMessages = accept; }
    // From now on the target says whether it has room for more messages, as
    // the dispatch queue does; it starts with room.
    void limitRoom() { m_roomLimited = true; }
    void setRoom(bool room) {
        if (room)
            m_room.set();
        else
            m_room.reset();
    }
    void setThrowOnMessage(bool fail) { m_throwOnMessage = fail; }

    // Holds the write thread of context inside its connect-success report
    // until openGate.
    void holdConnectSucceeded(DWORD context) {
        std::lock_guard guard(m_lock);
        m_heldContext = context;
        m_gateClosed = true;
    }
    bool waitUntilHolding() {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(guard, WaitBound, [this] { return m_holding; });
    }
    void openGate() {
        std::lock_guard guard(m_lock);
        m_gateClosed = false;
        m_changed.notify_all();
    }

    std::vector<Outcome> outcomes() const {
        std::lock_guard guard(m_lock);
        return m_outcomes;
    }
    bool waitForOutcomes(std::size_t count) {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(guard, WaitBound, [&] { return m_outcomes.size() >= count; });
    }
    // How many outcomes there were when the thread last said it had passed on
    // everything it had received.
    std::size_t passedOn() const {
        std::lock_guard guard(m_lock);
        return m_passedOn;
    }
    bool waitForPassedOn(std::size_t count) {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(guard, WaitBound, [&] { return m_passedOn >= count; });
    }

private:
    void record(Outcome outcome) {
        std::lock_guard guard(m_lock);
        m_outcomes.push_back(std::move(outcome));
        m_changed.notify_all();
    }

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Outcome> m_outcomes;
    std::size_t m_passedOn = 0;
    std::atomic<bool> m_acceptMessages{true};
    std::atomic<bool> m_throwOnMessage{false};
    std::atomic<bool> m_roomLimited{false};
    win32::Event m_room{win32::Event::Reset::Manual, win32::Event::InitialState::Set};
    DWORD m_heldContext = 0;
    bool m_gateClosed = false;
    bool m_holding = false;
};

} // namespace linkctl::test
