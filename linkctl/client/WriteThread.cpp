/*
 * Runs the writing side of one connection on a detached thread, from the connect to the release of
 * the context reference. WriteThread reports the connect's outcome, hands the socket to the read
 * side and then works through the context's queue. StartWriteThread brackets that run with a count
 * up and a count down. This process-wide count is the only trace of a detached thread that
 * RunningWriteThreads and WaitForWriteThreads can look at.
 */
#include "linkctl/client/WriteThread.h"

#include "linkctl/client/WriteThreadContext.h"
#include "linkctl/trace/TraceLogToFile.h"
#include "linkctl/transport/CurrentThreadId.h"
#include "linkctl/transport/IMessageTarget.h"
#include "linkctl/transport/InetSocketConnector.h"
#include "linkctl/transport/WriteMessageFrame.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace linkctl {

namespace {

constexpr WORD DefaultServerPort = 9998;

// The running write threads, counted so that their end can be awaited.
class WriteThreadCount {
public:
    static WriteThreadCount& instance() {
        // Never destroyed: a thread may count down while the process ends.
        static WriteThreadCount* const count = new WriteThreadCount;
        return *count;
    }
    void up() {
        std::lock_guard guard(m_lock);
        ++m_running;
    }
    void down() {
        std::lock_guard guard(m_lock);
        --m_running;
        m_changed.notify_all();
    }
    int running() {
        std::lock_guard guard(m_lock);
        return m_running;
    }
    bool waitForNone(DWORD timeoutMs) {
        std::unique_lock guard(m_lock);
        auto none = [this] {
            return m_running == 0;
        };
        // INFINITE needs its own branch: wait_for would take it as a plain number of milliseconds
        // and give up at its end.
        if (timeoutMs == INFINITE) {
            m_changed.wait(guard, none);
            return true;
        }
        return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), none);
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_running = 0;
};

// One request, unless the context was closed meanwhile.
void writeRequest(WriteThreadContext& context, InetSocket& socket, CMsg2& request,
                  std::vector<BYTE>& frameBuffer, DWORD threadId, const char* address) {
    if (!context.isOpen())
        return;
    trace().Print("WriteThread[%u]: Write message to %s... (%u)\n", threadId, address,
                  context.context());
    if (WriteMessageFrame(socket, request, frameBuffer))
        return;
    // The connection stays: the read side notices a dead one.
    trace().Print("WriteThread[%u]: Write to %s failed! (%u)\n", threadId, address,
                  context.context());
    if (IMessageTarget* target = context.target())
        target->OnWriteError(context.context());
}

// Writes the queued requests until the context is closed and drained. A
// request read after the close is deleted unsent.
void writeRequests(WriteThreadContext& context, InetSocket& socket, DWORD threadId,
                   const char* address) {
    // One buffer serves all requests of the connection, passed to each frame write in turn.
    std::vector<BYTE> frameBuffer;
    while (std::unique_ptr<CMsg2> request = context.Read()) {
        writeRequest(context, socket, *request, frameBuffer, threadId, address);
        request.reset();
        // Needed for skipped and failed requests too: one left uncounted would keep
        // WaitUntilWritten waiting until its timeout.
        context.RequestDone();
    }
}

} // namespace

DWORD WriteThread(WriteThreadContext* adopted) {
    // Adopts the caller's reference. The address text may point into the context, so it is used
    // only while this reference is held.
    WriteThreadContextRef context(adopted);
    const char* address = traceText(context->address());
    IMessageTarget* target = context->target();
    const DWORD connection = context->context();
    const DWORD threadId = currentThreadId();
    DWORD result = 0;

    trace().Print("WriteThread[%u]: Connect to %s...\n", threadId, address);
    {
        InetSocketConnector connector;
        if (!connector.Connect(context->address(), DefaultServerPort)) {
            trace().Print("WriteThread[%u]: Connect to %s failed! (%u)\n", threadId, address,
                          connection);
            if (target)
                target->OnConnectFailed(connection);
            result = 1;
        } else {
            trace().Print("WriteThread[%u]: Connect to %s OK! (%u)\n", threadId, address,
                          connection);
            // The target hears of the success before the read thread is given the socket.
            if (target)
                target->OnConnectSucceeded(connection);
            // A context closed during the connect refuses the hand-over; writeRequests then only
            // empties the queue without sending.
            context->HandOverSocket(connector.handle());
            writeRequests(*context.get(), connector, threadId, address);
            context->ForgetSocket();
        }
    }
    // Runs after a failed connect as well. The login is then still counted as pending, and this
    // wakes a waiting desk thread at once instead of letting it sit out its timeout.
    context->WriterEnded();
    context.reset();
    return result;
}

bool StartWriteThread(WriteThreadContext* context) {
    // Counted before the thread exists, so that a waiter cannot see 0 while it is starting. A
    // failed start takes the count back.
    WriteThreadCount::instance().up();
    try {
        std::thread([context] {
            WriteThread(context);
            WriteThreadCount::instance().down();
        }).detach();
    } catch (const std::system_error&) {
        WriteThreadCount::instance().down();
        return false;
    }
    return true;
}

int RunningWriteThreads() {
    return WriteThreadCount::instance().running();
}

bool WaitForWriteThreads(DWORD timeoutMs) {
    return WriteThreadCount::instance().waitForNone(timeoutMs);
}

} // namespace linkctl
