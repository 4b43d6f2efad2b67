/*
 * Runs one live link control inside the process and lets the caller provoke and count its events.
 * The constructor registers and creates the control, advises the sink, connects to the loopback
 * server and consumes the login frame. From then on the sink counts the control's events, and
 * waitForEvents turns that count into a point to wait for. The order matters: registration
 * precedes creation, and the sink is advised before the connect whose event the constructor waits
 * for.
 */
#include "bench/linkctl/ControlHost.h"

#include "linkctl/control/LinkboxIds.h"
#include "linkctl/control/ScoraDispatchIds.h"
#include "linkctl/control/ScoraEventsDescription.h"
#include "linkctl/message/CMsg2.h"
#include "linkctl/transport/FrameFormat.h"

#include "platform/com/Apartment.h"
#include "platform/com/Classes.h"
#include "platform/com/ConnectionPointContainer.h"
#include "platform/com/ServerExports.h"
#include "platform/com/VariantValue.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace bench {

std::vector<std::uint8_t> lineStateFrame(int line) {
    linkctl::CMsg2 message;
    message.SetId(14);
    message.SetIntByName("SSN_", 0);
    message.SetIntByName("LINE", line);
    message.SetIntByName("COL_", 0);
    message.SetIntByName("STAT", 0x301);
    message.SetIntByName("TIME", 0);
    // The header holds the payload's length without its own size, so the buffer needs room for
    // both.
    std::vector<std::uint8_t> frame(linkctl::FrameHeaderSize + message.GetEncodedSize());
    linkctl::writeFrameHeader(frame.data(), message.GetEncodedSize());
    message.Encode(frame.data() + linkctl::FrameHeaderSize);
    return frame;
}

ControlHost& ControlHost::instance() {
    static ControlHost host;
    return host;
}

ControlHost::ControlHost() {
    std::string folder = (std::filesystem::temp_directory_path() / "linkbox-bench-XXXXXX");
    // mkdtemp replaces the X's in place, so folder holds the real name only after this call.
    if (!mkdtemp(folder.data()))
        throw std::runtime_error("mkdtemp failed");
    m_folder = folder;
    // Set before dlopen, so the module finds it in the environment while it loads and registers.
    setenv("CALLWRIGHT_REGISTRY_DIR", folder.c_str(), 1);
    m_module = dlopen(LINKBOX2A_PATH, RTLD_NOW | RTLD_LOCAL);
    auto registerServer = reinterpret_cast<com::DllRegisterServerFunction>(
        m_module ? dlsym(m_module, com::kDllRegisterServer) : nullptr);
    if (!registerServer || FAILED(registerServer()))
        throw std::runtime_error("cannot register the control");

    CoInitialize();
    if (FAILED(CoCreateInstance(linkctl::CLSID_Scora, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                m_control.putVoid())))
        throw std::runtime_error("cannot create the control");
    m_sink = com::makeComObject<com::EventSink>(linkctl::scoraEventsDescription(),
                                                [this](const com::MethodDescription&, auto) {
                                                    // Counted before the signal, so a woken waiter sees
                                                    // the new total.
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
    call(linkctl::DispidConnect,
         {com::VariantValue::text(hostPort), com::VariantValue::text(u"bench"),
          com::VariantValue::text(u"bench")});
    m_server.accept();
    std::uint8_t header[linkctl::FrameHeaderSize];
    readAll(m_server.server, header, sizeof header); // the login's header
    // The length is big-endian: bytes 0, 0, 1, 44 give 256 + 44 = 300.
    const std::uint32_t length = std::uint32_t{header[0]} << 24 | std::uint32_t{header[1]} << 16 |
                                 std::uint32_t{header[2]} << 8 | header[3];
    std::vector<std::uint8_t> login(length);
    readAll(m_server.server, login.data(), length);
    waitForEvents(1); // the connect success
}

ControlHost::~ControlHost() {
    call(linkctl::DispidCloseControl, {});
    // The COM pointers are released by hand because members are destroyed after this body, which
    // would be after CoUninitialize.
    m_point->Unadvise(m_cookie);
    m_point.reset();
    m_control.reset();
    m_sink.reset();
    CoPumpIncomingCalls();
    CoUninitialize();
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

// The total counts from the sink's creation: with events() at 1, waiting for five more means
// passing 6. The count decides, not the wake-up, since several signals can merge in the auto-reset
// event and a wait can time out.
void ControlHost::waitForEvents(long total) {
    win32::WaitableObject* const arrived = &m_arrived;
    while (m_events < total)
        CoWaitForMultipleHandles(1000, std::span(&arrived, 1));
}

// Invoke expects arguments last first, so Connect's host string ends up at index 2 of three.
void ControlHost::call(DISPID method, std::vector<com::VariantValue> args) {
    std::vector<VARIANT> reversed;
    for (auto it = args.rbegin(); it != args.rend(); ++it)
        reversed.push_back(it->variant());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    m_control->Invoke(method, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                      nullptr, nullptr);
}

} // namespace bench
