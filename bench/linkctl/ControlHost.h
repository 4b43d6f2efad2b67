#pragma once

// The link control as the desk holds it: registered, created by ProgID in the
// calling thread's apartment, its events counted by a sink there, opened and
// connected (asynchronously) to a server socket that the benchmark writes
// frames into. One per process, made on first use by the thread that is the
// desk's thread for every benchmark.

#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPointContainer.h"
#include "platform/com/Dispatch.h"
#include "platform/com/EventSink.h"
#include "platform/com/VariantValue.h"
#include "platform/win32/Event.h"

#include "bench/linkctl/LoopbackSockets.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace bench {

// A SendLineState frame (message 14) as a server sends it.
std::vector<std::uint8_t> lineStateFrame(int line);

class ControlHost {
public:
    static ControlHost& instance();

    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    // The server's end of the control's connection.
    int socket() const { return m_server.server; }
    // Events the sink has received so far.
    long events() const { return m_events; }
    // Waits in the apartment (CoWaitForMultipleHandles) until events() reaches total.
    void waitForEvents(long total);

private:
    ControlHost();
    ~ControlHost();
    void call(DISPID method, std::vector<com::VariantValue> args);

    std::filesystem::path m_folder;
    void* m_module = nullptr; // kept loaded for the process
    LoopbackPair m_server;
    com::ComPtr<IDispatch> m_control;
    com::ComPtr<com::EventSink> m_sink;
    com::ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    long m_events = 0;
    win32::Event m_arrived{win32::Event::Reset::Auto, win32::Event::InitialState::Clear};
};

} // namespace bench
