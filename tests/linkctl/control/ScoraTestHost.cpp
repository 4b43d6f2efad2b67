/*
 * Runs the control under test in the test process and plays both of its neighbours, the desk that
 * calls it and the server it connects to. The first call to host() prepares a registry folder, the
 * trace options and the registration, and later tests share them. SetUp then creates the control
 * and advises a sink, which turns incoming events into text in m_events and wakes a test waiting
 * in pumpUntil. ServerPeer exchanges length-prefixed CMsg2 frames over the accepted socket. The
 * trace readers start at the file size noted in SetUp, so a test does not see earlier tests'
 * lines.
 */
#include "tests/linkctl/control/ScoraTestHost.h"

#include "linkctl/control/LinkboxIds.h"
#include "linkctl/control/ScoraDispatchIds.h"
#include "linkctl/control/ScoraEventsDescription.h"
#include "linkctl/transport/FrameFormat.h"
#include "tests/linkctl/trace/TestRegistry.h"
#include "tests/linkctl/transport/FrameBytes.h"

#include "platform/com/Apartment.h"
#include "platform/com/Classes.h"
#include "platform/com/ConnectionPointContainer.h"
#include "platform/com/EventSink.h"
#include "platform/win32/CodePage.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

// Handed to posix_spawn, so that regsvr inherits the registry folder that Host put into the
// environment.
extern char** environ;

namespace linkctl::test {

namespace {

constexpr char TraceOptionsKey[] = "Software\\Orvane Systems\\Hubline\\Linkbox\\DebugLog";
constexpr auto Patience = std::chrono::seconds(10);

// Made once, before the control's module is first loaded: the module reads its
// trace options when it loads, and every thread of the process shares the
// environment that names the registry.
struct Host {
    // The order matters: the variable must name the folder before the first registry write, and
    // the trace options must be written before regsvr loads the module.
    Host() {
        std::string pattern = (std::filesystem::temp_directory_path() / "linkbox-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name only
        // after this call.
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        setenv("CALLWRIGHT_REGISTRY_DIR", folder.c_str(), 1);
        TestRegistry::setDword(HKEY_LOCAL_MACHINE, TraceOptionsKey, "EnableDebugLog", 1);
        // Appending: the module is loaded again by every test and by regsvr.
        TestRegistry::setDword(HKEY_LOCAL_MACHINE, TraceOptionsKey, "AppendToLog", 1);
        TestRegistry::setString(HKEY_LOCAL_MACHINE, TraceOptionsKey, "LogFileName",
                                (folder / "Linkbox.log").string());
        win32::setMessageBoxPresenter(boxes);
        // Kept as a flag because a constructor cannot fail a test; SetUp asserts it for each test
        // instead.
        registered = runRegsvr({LINKBOX2A_PATH}) == 0;
    }

    std::filesystem::path folder;
    std::shared_ptr<win32::MessageBoxRecorder> boxes =
        std::make_shared<win32::MessageBoxRecorder>();
    bool registered = false;
};

// The static is built on the first call, whichever accessor makes it, and lives until the process
// ends, so references into it stay valid during the tests.
Host& host() {
    static Host instance;
    return instance;
}

// An argument of another type becomes "?" rather than an error, so the event is still recorded and
// a comparison of its text shows the surprise.
std::string argumentText(const VARIANT& value) {
    switch (value.vt) {
    case VT_I4:
        return std::to_string(value.lVal);
    case VT_INT:
        return std::to_string(value.intVal);
    case VT_BSTR:
        if (!value.bstrVal)
            return "null";
        // The length comes from the BSTR itself, so embedded null characters are kept, and an
        // empty text prints as two quotes, distinct from null.
        return "\"" + win32::wideToUtf8({value.bstrVal, SysStringLen(value.bstrVal)}) + "\"";
    default:
        return "?";
    }
}

// A file that does not exist yet counts as empty. Without the error check the size would be the
// largest uintmax_t, and a trace start taken from it would lie beyond all later lines.
std::uintmax_t fileSize(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// The trace's time prefix, "2026-12-14 06:00:00.000: ", digits shown as 0.
constexpr std::string_view TimePrefixShape = "0000-00-00 00:00:00.000: ";

// A line without its time prefix. Compared by hand rather than by a regular
// expression: the back-pressure tests read some MB of trace, and a sanitized
// regular expression over them took seconds.
std::string withoutTimePrefix(std::string_view line) {
    if (line.size() < TimePrefixShape.size())
        return std::string(line);
    for (std::size_t i = 0; i < TimePrefixShape.size(); ++i) {
        const char shape = TimePrefixShape[i];
        const bool isDigit = line[i] >= '0' && line[i] <= '9';
        // A 0 in the shape accepts any digit and other characters must match exactly. A line that
        // fails anywhere is returned whole, since it may be a continuation without a time.
        if (shape == '0' ? !isDigit : line[i] != shape)
            return std::string(line);
    }
    return std::string(line.substr(TimePrefixShape.size()));
}

// A bound on a wait that starts again whenever progress changes.
class ProgressBound {
public:
    // A null progress gives a fixed bound counted from construction.
    explicit ProgressBound(std::function<std::size_t()> progress)
        : m_progress(std::move(progress))
        , m_last(m_progress ? m_progress() : 0) {}

    bool passed() {
        const auto now = std::chrono::steady_clock::now();
        if (m_progress) {
            const std::size_t current = m_progress();
            // Any change counts, a decrease too. If progress moves 8 seconds into the wait, the
            // bound shifts from 10 to 18 seconds. A change is noticed only when passed() is
            // called, so waits must keep polling it.
            if (current != m_last) {
                m_last = current;
                m_deadline = now + Patience;
            }
        }
        return now > m_deadline;
    }

private:
    // Must stay declared before m_last, whose initializer calls it.
    std::function<std::size_t()> m_progress;
    std::size_t m_last;
    std::chrono::steady_clock::time_point m_deadline = std::chrono::steady_clock::now() + Patience;
};

} // namespace

// Returns -1 when the program cannot be started or did not exit normally, for instance when a
// signal ended it, so a crash is not taken for success.
int runRegsvr(const std::vector<std::string>& args) {
    std::vector<std::string> all{CALLWRIGHT_REGSVR};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings' own buffers, so all must be complete before this loop and stay
    // unchanged until the spawn.
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn reports failure by returning an error number, not -1, hence the comparison with
    // 0.
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

const std::filesystem::path& hostFolder() {
    return host().folder;
}

std::filesystem::path traceFile() {
    return host().folder / "Linkbox.log";
}

win32::MessageBoxRecorder& messageBoxes() {
    return *host().boxes;
}

// An event E with arguments 1 and "a" reads E(1,"a"), and one without arguments reads E().
std::string RecordedEvent::text() const {
    std::string result = name + "(";
    for (std::size_t i = 0; i < args.size(); ++i)
        result += (i ? "," : "") + args[i];
    return result + ")";
}

std::vector<std::string> fieldsOf(CMsg2& message) {
    std::vector<std::string> fields{"id=" + std::to_string(message.GetId())};
    for (std::uint16_t i = 0; i < message.GetFieldCount(); ++i) {
        const CMsg2Field* field = message.GetField(i);
        const std::uint32_t tag = field->tag;
        std::string name;
        // The tag holds its first character in the highest byte: 0x4C494E45 gives L, I, N, E.
        for (int shift = 24; shift >= 0; shift -= 8)
            name += static_cast<char>((tag >> shift) & 0xFF);
        if (field->type == CMsg2FieldType::String) {
            const auto* text = reinterpret_cast<const char*>(field->bytes());
            // A null pointer prints as empty text, because building a std::string from null is
            // undefined.
            name += "=\"" + std::string(text ? text : "") + "\"";
        } else {
            name += "=" + std::to_string(field->intValue());
        }
        fields.push_back(name);
    }
    return fields;
}

ServerPeer::ServerPeer(Descriptor socket)
    : m_socket(std::move(socket)) {}

// Reads the header first, since it alone tells how long the payload is. A short read at either
// step gives null.
std::unique_ptr<CMsg2> ServerPeer::receive() {
    const std::vector<std::uint8_t> header = m_socket.receive(FrameHeaderSize);
    if (header.size() != FrameHeaderSize)
        return nullptr;
    // The length is big-endian: 00 00 01 02 means 258. The bytes are widened to unsigned before
    // shifting, because a byte of 0x80 or more shifted by 24 would not fit a signed int.
    const std::uint32_t length = std::uint32_t{header[0]} << 24 | std::uint32_t{header[1]} << 16 |
                                 std::uint32_t{header[2]} << 8 | header[3];
    const std::vector<std::uint8_t> payload = m_socket.receive(length);
    if (payload.size() != length)
        return nullptr;
    auto message = std::make_unique<CMsg2>();
    // The message must fill its frame exactly; leftover bytes make the frame count as bad.
    if (message->Parse(payload.data(), length) != length)
        return nullptr;
    return message;
}

bool ServerPeer::send(CMsg2& message) {
    std::vector<std::uint8_t> payload(message.GetEncodedSize());
    message.Encode(payload.data());
    return sendBytes(frame(payload));
}

// Takes raw bytes, so a test can also send broken frames or a frame in pieces. The loop is needed
// because the socket may accept fewer bytes than offered.
bool ServerPeer::sendBytes(const std::vector<std::uint8_t>& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // Without MSG_NOSIGNAL, writing to a connection the control has closed would raise SIGPIPE
        // and end the test process instead of returning false.
        const ssize_t n = ::send(m_socket.fd(), bytes.data() + sent, bytes.size() - sent,
                                 MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::unique_ptr<CMsg2> makeMessage(std::int32_t id, std::vector<Field> fields) {
    auto message = std::make_unique<CMsg2>();
    message->SetId(id);
    for (const Field& field : fields) {
        if (const auto* number = std::get_if<std::int32_t>(&field.value))
            message->SetIntByName(field.tag, *number);
        else
            message->SetStringByName(field.tag, std::get<const char*>(field.value));
    }
    return message;
}

void ScoraTest::SetUp() {
    ASSERT_TRUE(host().registered) << "regsvr could not register the control";
    // The recorder is shared by the whole process, so boxes from an earlier test must go first.
    messageBoxes().clear();
    // Taken before the control is created, so that lines written while its module loads belong to
    // this test.
    m_traceStart = fileSize(traceFile());
    m_homeThread = std::this_thread::get_id();
    // Auto reset: a finished wait clears the event, so the next one blocks again instead of
    // spinning on an old signal.
    m_eventArrived = std::make_unique<win32::Event>(win32::Event::Reset::Auto,
                                                    win32::Event::InitialState::Clear);
    ASSERT_TRUE(SUCCEEDED(CoInitialize()));
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(u"Linkbox.Scora2", &clsid), S_OK);
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               m_control.putVoid()),
              S_OK);
    advise();
}

void ScoraTest::advise() {
    // The sink captures this, so it must be unadvised before the fixture is destroyed;
    // releaseControl does that.
    auto sink = com::makeComObject<com::EventSink>(
        scoraEventsDescription(),
        [this](const com::MethodDescription& event, std::span<VARIANT> args) {
            RecordedEvent recorded{event.name, {}, std::this_thread::get_id() == m_homeThread,
                                   m_insideCall};
            for (const VARIANT& arg : args)
                recorded.args.push_back(argumentText(arg));
            // Recorded before the handler runs, so the handler finds its own event in m_events. It
            // is passed the local copy, because a handler that pumps can let in further events and
            // make the vector reallocate.
            m_events.push_back(recorded);
            m_eventArrived->set();
            if (m_onEvent)
                m_onEvent(recorded);
            return S_OK;
        });
    com::ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(m_control->QueryInterface(IConnectionPointContainer::iid, container.putVoid()), S_OK);
    ASSERT_EQ(container->FindConnectionPoint(DIID__IScoraEvents, m_point.put()), S_OK);
    ASSERT_EQ(m_point->Advise(sink.get(), &m_cookie), S_OK);
    m_sink = std::move(sink);
}

void ScoraTest::TearDown() {
    releaseControl();
    // The module stays loaded from test to test, as it does in the desk for the
    // life of the process.
    CoUninitialize();
}

// Does nothing when there is no control, so a test may call it before TearDown does, and a SetUp
// that failed early is covered.
void ScoraTest::releaseControl() {
    if (!m_control)
        return;
    // Closed while the sink is still advised, so events fired by closing are recorded too.
    call(DispidCloseControl);
    if (m_point)
        m_point->Unadvise(m_cookie);
    m_point.reset();
    m_control.reset();
    m_sink.reset();
    CoPumpIncomingCalls(); // the dispatch thread's last release comes home
}

HRESULT ScoraTest::call(DISPID method, std::vector<com::VariantValue> args) {
    // Invoke expects the last argument first: a call with (a, b) passes the array {b, a}. args
    // lives until this method returns, so what its elements own outlasts the call.
    std::vector<VARIANT> reversed;
    for (auto it = args.rbegin(); it != args.rend(); ++it)
        reversed.push_back(it->variant());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    // The sink copies this flag into the events it receives while Invoke runs, which tells them
    // from events that arrive during pumping.
    m_insideCall = true;
    const HRESULT result = m_control->Invoke(method, IID_NULL, LOCALE_USER_DEFAULT,
                                             DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    m_insideCall = false;
    return result;
}

bool ScoraTest::pumpUntil(const std::function<bool()>& condition) {
    return pumpUntil(condition, nullptr);
}

bool ScoraTest::pumpUntil(const std::function<bool()>& condition,
                          const std::function<std::size_t()>& progress) {
    ProgressBound bound(progress);
    win32::WaitableObject* const arrived = m_eventArrived.get();
    // The condition is tested before the bound, so one that already holds succeeds without
    // pumping.
    while (!condition()) {
        if (bound.passed())
            return false;
        // Lets queued calls in while waiting. The sink's signal ends the wait early; the short
        // timeout serves conditions that no event announces, such as a trace line.
        CoWaitForMultipleHandles(50, std::span(&arrived, 1));
    }
    return true;
}

bool ScoraTest::waitWithoutPumping(const std::function<bool()>& condition) {
    return waitWithoutPumping(condition, nullptr);
}

bool ScoraTest::waitWithoutPumping(const std::function<bool()>& condition,
                                   const std::function<std::size_t()>& progress) {
    ProgressBound bound(progress);
    while (!condition()) {
        if (bound.passed())
            return false;
        // Polls instead of using the COM wait, which would dispatch the very calls this method
        // must hold back.
        std::this_thread::yield();
    }
    return true;
}

// Events can arrive in bursts, so having more than count also succeeds; a test that needs an exact
// number must check it afterwards.
bool ScoraTest::pumpUntilEvents(std::size_t count) {
    return pumpUntil([&] { return m_events.size() >= count; }, [&] { return m_events.size(); });
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. Connect is
// asynchronous, so this same thread is free to accept the connection and read the login.
ServerPeer ScoraTest::openAndConnect() {
    EXPECT_EQ(call(DispidOpenControl), S_OK);
    EXPECT_EQ(call(DispidConnect, {com::VariantValue::text(u"127.0.0.1:" +
                                                           win32::utf8ToWide(std::to_string(
                                                               m_server.port())) +
                                                           u",async"),
                                   com::VariantValue::text(u"alice"),
                                   com::VariantValue::text(u"apw")}),
              S_OK);
    ServerPeer peer(m_server.accept());
    EXPECT_TRUE(peer.isValid());
    const auto login = peer.receive();
    EXPECT_TRUE(login && login->GetId() == 0);
    return peer;
}

// Compares whole lines, without time prefix, and reads the trace again on each call.
std::size_t ScoraTest::traceCount(const std::string& line) const {
    const auto lines = traceLines();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

std::vector<std::string> ScoraTest::traceLines() const {
    std::ifstream file(traceFile());
    // If the trace file does not exist the stream is in a failed state, and the loop below yields
    // no lines.
    file.seekg(static_cast<std::streamoff>(m_traceStart));
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(withoutTimePrefix(line));
    return lines;
}

std::string ScoraTest::lastTraceLine() const {
    // Longer than any line that a test looks for at the end.
    constexpr std::uintmax_t Tail = 16 * 1024;
    const std::uintmax_t size = fileSize(traceFile());
    if (size <= m_traceStart)
        return {};
    // With a size of 20000 and a start of 1000, reading begins at 20000 - 16384 = 3616; with a
    // size of 5000 it begins at 1000. The size test keeps the unsigned subtraction from wrapping.
    const std::uintmax_t from = std::max(m_traceStart, size > Tail ? size - Tail : 0);
    std::ifstream file(traceFile(), std::ios::binary);
    file.seekg(static_cast<std::streamoff>(from));
    std::string tail(static_cast<std::size_t>(size - from), '\0');
    file.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    tail.resize(static_cast<std::size_t>(file.gcount()));
    // Drops the final newline, which would otherwise make the last line look empty.
    while (!tail.empty() && tail.back() == '\n')
        tail.pop_back();
    const std::size_t start = tail.rfind('\n');
    return withoutTimePrefix(start == std::string::npos ? std::string_view(tail)
                                                        : std::string_view(tail).substr(start + 1));
}

} // namespace linkctl::test
