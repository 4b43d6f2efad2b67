// Events through the whole link control: frames written to the control's socket
// by a server, read by its read thread, queued, handed to the home thread by its
// dispatch thread and raised on an event sink there. Beside them, in the same
// run, a plain loopback round trip through an echoing thread, the floor that a
// single event's latency is measured against.

#include "linkctl/control/LinkboxIds.h"
#include "linkctl/control/ScoraDispatchIds.h"
#include "linkctl/control/ScoraEventsDescription.h"
#include "linkctl/message/CMsg2.h"
#include "linkctl/transport/FrameFormat.h"

#include "platform/com/Apartment.h"
#include "platform/com/Classes.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPointContainer.h"
#include "platform/com/EventSink.h"
#include "platform/com/ServerExports.h"
#include "platform/com/VariantValue.h"
#include "platform/win32/Event.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::uint8_t> lineStateFrame(int line) {
    linkctl::CMsg2 message;
    message.SetId(14);
    message.SetIntByName("SSN_", 0);
    message.SetIntByName("LINE", line);
    message.SetIntByName("COL_", 0);
    message.SetIntByName("STAT", 0x301);
    message.SetIntByName("TIME", 0);
    std::vector<std::uint8_t> frame(linkctl::FrameHeaderSize + message.GetEncodedSize());
    linkctl::writeFrameHeader(frame.data(), message.GetEncodedSize());
    message.Encode(frame.data() + linkctl::FrameHeaderSize);
    return frame;
}

void writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            throw std::runtime_error("send failed");
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void readAll(int fd, std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::recv(fd, data, size, 0);
        if (n <= 0)
            throw std::runtime_error("recv failed");
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// A connected pair of loopback TCP sockets: the listener's side and the client's.
struct LoopbackPair {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int server = -1;
    int client = -1;
    std::uint16_t port = 0;

    LoopbackPair() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(listener, 4);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    void connectClient() {
        client = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
        accept();
    }
    void accept() {
        server = ::accept(listener, nullptr, nullptr);
        const int on = 1;
        ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    ~LoopbackPair() {
        for (int fd : {listener, server, client})
            if (fd >= 0)
                ::close(fd);
    }
};

// The control created and connected as the desk does it, with a sink that counts.
class ControlHost {
public:
    ControlHost() {
        std::string folder = (std::filesystem::temp_directory_path() / "linkbox-bench-XXXXXX");
        if (!mkdtemp(folder.data()))
            throw std::runtime_error("mkdtemp failed");
        m_folder = folder;
        setenv("CALLWRIGHT_REGISTRY_DIR", folder.c_str(), 1);
        m_module = dlopen(LINKBOX2A_PATH, RTLD_NOW | RTLD_LOCAL);
        auto registerServer = reinterpret_cast<com::DllRegisterServerFunction>(
            m_module ? dlsym(m_module, com::kDllRegisterServer) : nullptr);
        if (!registerServer || FAILED(registerServer()))
            throw std::runtime_error("cannot register the control");

        CoInitialize();
        if (FAILED(CoCreateInstance(linkctl::CLSID_Scora, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IDispatch, m_control.putVoid())))
            throw std::runtime_error("cannot create the control");
        m_sink = com::makeComObject<com::EventSink>(
            linkctl::scoraEventsDescription(), [this](const com::MethodDescription&, auto) {
                ++m_events;
                m_arrived.set();
                return S_OK;
            });
        com::ComPtr<IConnectionPointContainer> container;
        m_control->QueryInterface(IConnectionPointContainer::iid, container.putVoid());
        container->FindConnectionPoint(linkctl::DIID__IScoraEvents, m_point.put());
        m_point->Advise(m_sink.get(), &m_cookie);

        call(linkctl::DispidOpenControl, {});
        const std::string port = std::to_string(m_server.port);
        const std::u16string hostPort =
            u"127.0.0.1:" + std::u16string(port.begin(), port.end()) + u",async";
        call(linkctl::DispidConnect, {com::VariantValue::text(hostPort),
                                      com::VariantValue::text(u"bench"),
                                      com::VariantValue::text(u"bench")});
        m_server.accept();
        std::uint8_t header[linkctl::FrameHeaderSize];
        readAll(m_server.server, header, sizeof header); // the login's header
        const std::uint32_t length = std::uint32_t{header[0]} << 24 |
                                     std::uint32_t{header[1]} << 16 |
                                     std::uint32_t{header[2]} << 8 | header[3];
        std::vector<std::uint8_t> login(length);
        readAll(m_server.server, login.data(), length);
        waitForEvents(1); // the connect success
    }

    ~ControlHost() {
        call(linkctl::DispidCloseControl, {});
        m_point->Unadvise(m_cookie);
        m_point.reset();
        m_control.reset();
        m_sink.reset();
        CoPumpIncomingCalls();
        CoUninitialize();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    int socket() const { return m_server.server; }
    long events() const { return m_events; }

    void waitForEvents(long total) {
        win32::WaitableObject* const arrived = &m_arrived;
        while (m_events < total)
            CoWaitForMultipleHandles(1000, std::span(&arrived, 1));
    }

private:
    void call(DISPID method, std::vector<com::VariantValue> args) {
        std::vector<VARIANT> reversed;
        for (auto it = args.rbegin(); it != args.rend(); ++it)
            reversed.push_back(it->variant());
        DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
        m_control->Invoke(method, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                          nullptr, nullptr, nullptr);
    }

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

ControlHost& host() {
    static ControlHost instance;
    return instance;
}

void percentiles(benchmark::State& state, std::vector<double>& microseconds) {
    if (microseconds.empty())
        return;
    std::sort(microseconds.begin(), microseconds.end());
    state.counters["median_us"] = microseconds[microseconds.size() / 2];
    state.counters["p99_us"] = microseconds[microseconds.size() * 99 / 100];
}

void eventsFromSocketToSink(benchmark::State& state) {
    ControlHost& control = host();
    constexpr int Batch = 1000;
    std::vector<std::uint8_t> frames;
    for (int line = 0; line < Batch; ++line) {
        const auto frame = lineStateFrame(line % 24);
        frames.insert(frames.end(), frame.begin(), frame.end());
    }
    for (auto _ : state) {
        const long target = control.events() + Batch;
        writeAll(control.socket(), frames.data(), frames.size());
        control.waitForEvents(target);
    }
    state.SetItemsProcessed(state.iterations() * Batch);
}
// Wall-clock time: the main thread sleeps while the control's threads work, so
// a rate over its CPU time would count what it did not do.
BENCHMARK(eventsFromSocketToSink)->UseRealTime()->Unit(benchmark::kMillisecond);

void oneEventLatency(benchmark::State& state) {
    ControlHost& control = host();
    const auto frame = lineStateFrame(3);
    std::vector<double> samples;
    for (auto _ : state) {
        const long target = control.events() + 1;
        const auto start = Clock::now();
        writeAll(control.socket(), frame.data(), frame.size());
        control.waitForEvents(target);
        const std::chrono::duration<double, std::micro> took = Clock::now() - start;
        state.SetIterationTime(took.count() / 1e6);
        samples.push_back(took.count());
    }
    percentiles(state, samples);
}
BENCHMARK(oneEventLatency)->UseManualTime()->Unit(benchmark::kMicrosecond);

void rawLoopbackRoundTrip(benchmark::State& state) {
    LoopbackPair pair;
    pair.connectClient();
    const auto frame = lineStateFrame(3);
    std::thread echo([&] {
        std::vector<std::uint8_t> buffer(frame.size());
        try {
            for (;;) {
                readAll(pair.server, buffer.data(), buffer.size());
                writeAll(pair.server, buffer.data(), buffer.size());
            }
        } catch (const std::runtime_error&) {
        }
    });
    std::vector<std::uint8_t> answer(frame.size());
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        writeAll(pair.client, frame.data(), frame.size());
        readAll(pair.client, answer.data(), answer.size());
        const std::chrono::duration<double, std::micro> took = Clock::now() - start;
        state.SetIterationTime(took.count() / 1e6);
        samples.push_back(took.count());
    }
    ::shutdown(pair.client, SHUT_RDWR);
    echo.join();
    percentiles(state, samples);
}
BENCHMARK(rawLoopbackRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
