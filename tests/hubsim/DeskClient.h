#pragma once

#include "hubsim/wire/MessageIds.h"
#include "linkctl/message/CMsg2.h"
#include "linkctl/transport/FrameReader.h"
#include "linkctl/transport/IScoraMessageReceiver.h"
#include "linkctl/transport/InetSocketConnector.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace hubsim::test {

using namespace std::chrono_literals;

using FieldValue = std::variant<int, std::string>;
using Fields = std::vector<std::pair<const char*, FieldValue>>;

// A request as the desk's link control makes it: Int32 and String fields in
// the order given, texts with their terminating NUL.
std::unique_ptr<linkctl::CMsg2> makeRequest(RequestId id, const Fields& fields = {});

// A chat line as a desk posts it: the sender's name, two numbers the
// receivers ignore, and the body.
std::string chatLine(const std::string& user, const std::string& body);

// A short, stable text of a received message for assertions:
// "14 L3 C0 Ringing T0", "16 L3 '555'", "22 5 'Show connected'", "6 on", ...
std::string summary(linkctl::CMsg2& message);

// A desk's end of the link, built from the link control's own message and
// transport code, talking to hubsim on 127.0.0.1. Every wait has a bound.
class DeskClient final : private linkctl::IScoraMessageReceiver {
public:
    using Message = std::unique_ptr<linkctl::CMsg2>;

    explicit DeskClient(std::uint16_t port);

    DeskClient(const DeskClient&) = delete;
    DeskClient& operator=(const DeskClient&) = delete;

    bool isConnected() const { return m_connected; }

    bool send(const linkctl::CMsg2& message);
    bool send(RequestId id, const Fields& fields = {});
    bool sendBytes(const std::vector<std::uint8_t>& bytes);
    void shutdownWrite();

    // The next message, or null when none came within the time or the link ended.
    Message next(std::chrono::milliseconds timeout = 5s);
    std::string nextSummary(std::chrono::milliseconds timeout = 5s);
    // True when the server closed the link within the time (messages still
    // waiting before the end are dropped).
    bool waitClosed(std::chrono::milliseconds timeout = 5s);
    // Raw bytes as they come, without the frame reader: up to `count` bytes.
    std::vector<std::uint8_t> readBytes(std::size_t count, std::chrono::milliseconds timeout = 5s);

    // Everything the server sent this desk before it answered a probe sent now:
    // the server handles requests in order, so this is all that earlier events
    // caused. Summaries, in order.
    std::vector<std::string> drain();

    // Log in and return RET_; -2 when no reply came.
    int login(const std::string& user, const std::string& password);
    // Log in and join a show; true when acknowledged (status 5) and the show info followed.
    bool loginAndJoin(const std::string& host, const std::string& show,
                      const std::string& password = "", const std::string& user = "alice",
                      const std::string& userPassword = "apw");
    // Request and collect a list up to its last entry (summaries).
    std::vector<std::string> list(RequestId id, const Fields& fields = {});

    bool receivedEndOfStream() const { return m_ended; }
    // Bytes the system holds for this desk that it has not read yet.
    std::size_t readableBytes() const;

    // For a desk that will read nothing: the system holds little for it, so
    // what it leaves unread piles up at the server soon.
    void shrinkReceiveBuffer();

private:
    bool OnFrame(const BYTE* payload, DWORD length) override;
    bool fill(std::chrono::milliseconds timeout);

    linkctl::InetSocketConnector m_socket;
    linkctl::FrameReader m_reader{this};
    std::vector<BYTE> m_frameBuffer;
    std::deque<Message> m_received;
    bool m_connected = false;
    bool m_ended = false;
    bool m_broken = false;
};

} // namespace hubsim::test
