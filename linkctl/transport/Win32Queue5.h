#pragma once

// A blocking FIFO queue between threads. Readers wait while it holds no more
// than its low mark, writers while it holds its maximum; Close releases every
// waiter at once. Writers that must never wait inside the queue either give up
// when it is full (TryWrite) or go past the maximum (WriteBeyondMaximum) and
// pace themselves on roomSignal. Queueing takes a list node from a pool that
// grows in blocks and never shrinks, so a write seldom allocates.
//
// The queue is created closed: Open makes it usable, Close ends it for writers
// at once and for readers once it is drained (a closed queue still gives out
// what it holds). It may be opened again after a close.
//
// Items still queued when the queue is destroyed are destroyed with it as T is
// destroyed: a queue of raw pointers leaves the pointees to their owner, which
// drains the queue first; a queue of std::unique_ptr deletes them.
//
// Thread contract: any number of threads may read and write at once. Close may
// be called from any thread at any time, also while others wait inside the
// queue; it takes no lock. No lock is held while waiting. Destroying the queue
// while a thread is inside it is a caller's bug.

#include "linkctl/transport/List.h"
#include "platform/win32/CriticalSection.h"
#include "platform/win32/Event.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace linkctl {

template <typename T> class Win32Queue5 {
public:
    Win32Queue5(std::uint32_t initialNodes, std::uint32_t growCount, std::uint32_t lowMark,
                std::uint32_t maximum)
        : m_growCount(std::max<std::uint32_t>(growCount, 1))
        , m_lowMark(lowMark)
        , m_maximum(maximum) {
        std::lock_guard guard(m_lock);
        Grow(initialNodes);
    }
    Win32Queue5(const Win32Queue5&) = delete;
    Win32Queue5& operator=(const Win32Queue5&) = delete;
    virtual ~Win32Queue5() = default;

    // Queues the item; true when it was queued. Waits, without a time-out, while
    // the queue is full and open. False when the queue was closed before or
    // while waiting; the item is then destroyed here.
    bool Write(T item) {
        for (;;) {
            // Tested before every pass: a writer that a close woke must not
            // queue behind readers that have already seen the queue drained.
            if (m_closed)
                return false;
            const WriteOutcome outcome = writeOnce(item, Room::Limited);
            if (outcome != WriteOutcome::Full)
                return outcome == WriteOutcome::Queued;
            m_hasRoom.wait();
        }
    }

    enum class WriteOutcome { Queued, Full, Closed };

    // Queues the item unless the queue is full or closed; never waits. The item
    // is destroyed here when it is not queued.
    WriteOutcome TryWrite(T item) {
        if (m_closed)
            return WriteOutcome::Closed;
        return writeOnce(item, Room::Limited);
    }

    // Queues the item however many the queue holds; never waits. For items
    // that may neither wait for room nor be lost for the lack of it. False only
    // when the queue is closed; the item is then destroyed here.
    bool WriteBeyondMaximum(T item) {
        if (m_closed)
            return false;
        return writeOnce(item, Room::Unlimited) == WriteOutcome::Queued;
    }

    // Signalled while the queue holds fewer items than its maximum, and once
    // it is closed. A manual-reset event: waiting on it takes nothing. For a
    // writer that waits for room together with other things.
    win32::WaitableObject& roomSignal() { return m_hasRoom; }

    // Takes the oldest item into out; true when there was one. Waits, without a
    // time-out, while the queue is open and holds no more than the low mark.
    // False once the queue is closed and holds no more than the low mark.
    bool Read(T& out) {
        for (;;) {
            if (readOnce(out))
                return true;
            if (m_closed)
                return false;
            m_hasData.wait();
        }
    }

    // Takes the oldest item into out when the queue holds more than the low
    // mark; never waits.
    bool TryRead(T& out) { return readOnce(out); }

    // Whether a read would take an item now.
    bool hasItemToRead() const {
        std::lock_guard guard(m_lock);
        return m_items.count() > m_lowMark;
    }
    bool isClosed() const { return m_closed; }

    bool Open() {
        std::lock_guard guard(m_lock);
        m_closed = false;
        updateEventsLocked();
        return true;
    }

    void Close() {
        m_closed = true;
        m_hasData.set();
        m_hasRoom.set();
    }

    // How many blocks of nodes the pool has allocated so far.
    std::size_t nodeBlockCount() const {
        std::lock_guard guard(m_lock);
        return m_nodeBlocks.size();
    }

private:
    struct Node : ListNode {
        T item{};
    };

    enum class Room { Limited, Unlimited };

    // One locked pass of a read: takes the oldest item when there is one to take.
    bool readOnce(T& out) {
        // Before the guard: a writer woken here would block on the lock.
        win32::DeferredWakeUps wakeUps;
        std::lock_guard guard(m_lock);
        bool read = false;
        if (m_items.count() > m_lowMark) {
            Node* node = static_cast<Node*>(m_items.PopFront());
            out = std::move(node->item);
            node->item = T{};
            m_freeList.PushFront(node);
            read = true;
        }
        updateEventsLocked();
        return read;
    }

    // One locked pass of a write: queues the item when there is room for it
    // and the queue is open. The item is left in place when it is not queued.
    // The flag is looked at again under the lock: a write that finds room a
    // read made after a Close would otherwise land in the closed queue, after
    // whoever drained it last.
    WriteOutcome writeOnce(T& item, Room room) {
        // Before the guard: a reader woken here would block on the lock.
        win32::DeferredWakeUps wakeUps;
        std::lock_guard guard(m_lock);
        if (m_closed)
            return WriteOutcome::Closed;
        WriteOutcome outcome = WriteOutcome::Full;
        if (room == Room::Unlimited || m_items.count() < m_maximum) {
            Node* node = TakeFreeNode();
            node->item = std::move(item);
            m_items.PushBack(node);
            outcome = WriteOutcome::Queued;
        }
        updateEventsLocked();
        return outcome;
    }

    // Called with the lock held.
    void Grow(std::uint32_t n) {
        if (n == 0)
            return;
        auto block = std::make_unique<Node[]>(n);
        for (std::uint32_t i = 0; i < n; ++i)
            m_freeList.PushFront(&block[i]);
        m_nodeBlocks.push_back(std::move(block));
    }

    // Called with the lock held.
    Node* TakeFreeNode() {
        ListNode* node = m_freeList.PopFront();
        while (!node) {
            Grow(m_growCount);
            node = m_freeList.PopFront();
        }
        return static_cast<Node*>(node);
    }

    // Called with the lock held, at the end of every Open, Read and Write.
    void updateEventsLocked() {
        const std::uint32_t n = m_items.count();
        setWhile(m_hasData, n > m_lowMark);
        setWhile(m_hasRoom, n < m_maximum);
    }

    // A closed queue keeps both events set. Otherwise a read or write that finds
    // nothing to do after a Close could reset an event that the Close had just
    // set, and a thread that had looked at the flag before the Close would then
    // wait for ever. Close takes no lock, so the flag is tested again after the
    // reset.
    void setWhile(win32::Event& event, bool condition) {
        if (condition || m_closed) {
            event.set();
            return;
        }
        event.reset();
        if (m_closed)
            event.set();
    }

    win32::Event m_hasRoom{win32::Event::Reset::Manual, win32::Event::InitialState::Set};
    win32::Event m_hasData{win32::Event::Reset::Manual, win32::Event::InitialState::Clear};
    mutable win32::CriticalSection m_lock;
    const std::uint32_t m_growCount;
    std::vector<std::unique_ptr<Node[]>> m_nodeBlocks;
    List m_freeList;
    List m_items;
    const std::uint32_t m_lowMark;
    const std::uint32_t m_maximum;
    std::atomic<bool> m_closed{true};
};

} // namespace linkctl
