#pragma once

// What the link control's tests stand on, as the desk would: one process-wide
// registry with the control registered by regsvr and its trace log switched on,
// the control created by its ProgID in this thread's apartment, an event sink
// that records every event, and a server at 127.0.0.1 that the test scripts.

#include "linkctl/message/CMsg2.h"
#include "tests/linkctl/transport/LoopbackServer.h"

#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPointContainer.h"
#include "platform/com/Dispatch.h"
#include "platform/com/VariantValue.h"
#include "platform/win32/Event.h"
#include "platform/win32/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace linkctl::test {

// Runs regsvr on args; its exit code.
int runRegsvr(const std::vector<std::string>& args);

// The registry folder and the trace file of this test process.
const std::filesystem::path& hostFolder();
std::filesystem::path traceFile();
// Message boxes the control showed (its internal errors).
win32::MessageBoxRecorder& messageBoxes();

// One event as the sink received it: its name and its arguments as text
// (integers in decimal, texts quoted, a null text as null).
struct RecordedEvent {
    std::string name;
    std::vector<std::string> args;
    bool onHomeThread = true;
    bool insideControlCall = false;
    std::string text() const;
};

// A message as the server received or sends it: its id and fields as text,
// "TAG=value" each (texts quoted).
std::vector<std::string> fieldsOf(CMsg2& message);

// A connection accepted by the scripted server.
class ServerPeer {
public:
    explicit ServerPeer(Descriptor socket);
    bool isValid() const { return m_socket.isValid(); }
    // The next frame's message, or null when none comes within the bound.
    std::unique_ptr<CMsg2> receive();
    bool send(CMsg2& message);
    bool sendBytes(const std::vector<std::uint8_t>& bytes);
    Descriptor& socket() { return m_socket; }

private:
    Descriptor m_socket;
};

// A message with an id and Int32 or String fields, as a server would send it.
struct Field {
    const char* tag;
    std::variant<std::int32_t, const char*> value;
};
std::unique_ptr<CMsg2> makeMessage(std::int32_t id, std::vector<Field> fields);

class ScoraTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A method call by dispatch id, arguments in declared order, as the desk calls.
    HRESULT call(DISPID method, std::vector<com::VariantValue> args = {});
    // Runs the calls queued to this thread's apartment until condition holds;
    // false when it still does not after a bound.
    bool pumpUntil(const std::function<bool()>& condition);
    // The same, with the bound on the time since progress last changed.
    bool pumpUntil(const std::function<bool()>& condition,
                   const std::function<std::size_t()>& progress);
    // The bound is on the time since the last event came, not on the total:
    // a long run of events takes as long as the machine's load makes it, and
    // only events that stop coming fail.
    bool pumpUntilEvents(std::size_t count);
    // Waits, with a bound, for condition without letting calls into this
    // thread's apartment, as a desk busy with something else would.
    static bool waitWithoutPumping(const std::function<bool()>& condition);
    // The same, with the bound on the time since progress last changed.
    static bool waitWithoutPumping(const std::function<bool()>& condition,
                                   const std::function<std::size_t()>& progress);

    // OpenControl, then an async Connect to the server, and the accepted peer
    // with the login read.
    ServerPeer openAndConnect();
    // CloseControl, and every reference to the control let go, as the desk
    // does at its end.
    void releaseControl();

    // The trace lines written since the test began, without their time prefixes.
    std::vector<std::string> traceLines() const;

    // The last trace line written since the test began, or empty; read from
    // the file's end, so that a wait can look at it often at little cost.
    std::string lastTraceLine() const;

    // The number of trace lines written since the test began that equal line.
    std::size_t traceCount(const std::string& line) const;

    LoopbackServer m_server;
    com::ComPtr<IDispatch> m_control;
    std::vector<RecordedEvent> m_events;
    bool m_insideCall = false;
    // Called by the sink after it recorded an event, as a desk's handler runs.
    std::function<void(const RecordedEvent&)> m_onEvent;

private:
    void advise();

    std::thread::id m_homeThread;
    com::ComPtr<IUnknown> m_sink;
    com::ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    std::uintmax_t m_traceStart = 0;
    std::unique_ptr<win32::Event> m_eventArrived;
};

} // namespace linkctl::test
