/*
 * Sends messages with WriteMessageFrame over a loopback connection and checks the bytes that reach
 * the other end, the reuse of the caller's buffer and the ways a write can fail. The fixture
 * connects m_socket to its own server and keeps the accepted end as m_peer. It also puts a
 * recorder in place of the message box presenter, so that a test can read which errors were
 * reported to the user.
 */
#include "linkctl/transport/WriteMessageFrame.h"

#include "linkctl/message/CMsg2.h"
#include "linkctl/transport/FrameReader.h"
#include "linkctl/transport/IScoraMessageReceiver.h"
#include "linkctl/transport/InetSocketConnector.h"
#include "platform/win32/MessageBox.h"
#include "tests/linkctl/transport/FrameBytes.h"
#include "tests/linkctl/transport/LoopbackServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <poll.h>
#include <string>
#include <vector>

namespace linkctl {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::operator+;

class WriteMessageFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Swapped before the first ASSERT: TearDown runs even when SetUp has failed, and it
        // restores whatever m_previousPresenter holds by then.
        m_previousPresenter = win32::setMessageBoxPresenter(m_boxes);
        ASSERT_TRUE(m_socket.Connect(m_server.text().c_str(), 9998));
        m_peer = m_server.accept();
        ASSERT_TRUE(m_peer.isValid());
    }
    void TearDown() override { win32::setMessageBoxPresenter(m_previousPresenter); }

    std::shared_ptr<win32::MessageBoxRecorder> m_boxes =
        std::make_shared<win32::MessageBoxRecorder>();
    test::LoopbackServer m_server;
    InetSocketConnector m_socket;
    test::Descriptor m_peer;
    std::vector<BYTE> m_buffer;

private:
    std::shared_ptr<win32::MessageBoxPresenter> m_previousPresenter;
};

TEST_F(WriteMessageFrameTest, anEmptyMessageGoesOutAsAFrameOfFourteenBytes) {
    CMsg2 message;
    message.SetId(5);
    ASSERT_TRUE(WriteMessageFrame(m_socket, message, m_buffer));
    m_socket.Close();
    // Eight header bytes (length 6 and its check word) and six of payload (four of id, two of
    // field count) make the fourteen. Asking for 100 bytes would also show any sent in excess.
    const Bytes expected = test::frameHeader(6, 6 ^ FrameCheckMask) + Bytes{0, 0, 0, 5, 0, 0};
    EXPECT_EQ(m_peer.receive(100), expected);
}

class WrittenPayloads : public IScoraMessageReceiver {
public:
    bool OnFrame(const BYTE* payload, DWORD length) override {
        payloads.emplace_back(payload, payload + length);
        return true;
    }
    std::vector<Bytes> payloads;
};

TEST_F(WriteMessageFrameTest, aRequestReachesTheFrameReaderIntact) {
    CMsg2 lineButton;
    lineButton.SetId(13);
    lineButton.SetIntByName("SSN_", 0);
    lineButton.SetIntByName("LINE", 2);
    lineButton.SetIntByName("COL_", 1);
    ASSERT_TRUE(WriteMessageFrame(m_socket, lineButton, m_buffer));
    // The second write goes through the buffer that the first one left behind.
    ASSERT_TRUE(WriteMessageFrame(m_socket, lineButton, m_buffer));
    m_socket.Close();

    WrittenPayloads sink;
    FrameReader reader(&sink);
    for (BYTE byte : m_peer.receive(1000))
        ASSERT_TRUE(reader.PutByte(byte));
    // Six bytes of id and field count, then three fields of nine bytes each: a four-byte name, a
    // type byte and a big-endian value, 33 bytes in all.
    const Bytes expected = {0x00, 0x00, 0x00, 0x0D, 0x00, 0x03, 0x53, 0x53, 0x4E, 0x5F, 0x01,
                            0x00, 0x00, 0x00, 0x00, 0x4C, 0x49, 0x4E, 0x45, 0x01, 0x00, 0x00,
                            0x00, 0x02, 0x43, 0x4F, 0x4C, 0x5F, 0x01, 0x00, 0x00, 0x00, 0x01};
    EXPECT_EQ(sink.payloads, (std::vector<Bytes>{expected, expected}));
}

TEST_F(WriteMessageFrameTest, theBufferIsReplacedOnlyForALargerFrame) {
    m_buffer.resize(100);
    const BYTE* const original = m_buffer.data();
    CMsg2 small;
    ASSERT_TRUE(WriteMessageFrame(m_socket, small, m_buffer));
    EXPECT_EQ(m_buffer.data(), original);
    EXPECT_EQ(m_buffer.size(), 100u);

    CMsg2 large;
    const std::string text(200, 'x');
    large.SetStringByName("TEXT", text.c_str());
    ASSERT_TRUE(WriteMessageFrame(m_socket, large, m_buffer));
    // The 200 characters cannot fit the 100 bytes, so the buffer is replaced by one of exactly the
    // frame's size.
    EXPECT_EQ(m_buffer.size(), FrameHeaderSize + large.GetEncodedSize());
}

TEST_F(WriteMessageFrameTest, aMessageTooLargeToEncodeIsReportedAndNotSent) {
    CMsg2 tooLarge;
    // Each text of 40000 characters fits a two-byte length, but the two together pass 80000 bytes.
    const std::string half(40000, 'x');
    tooLarge.SetStringByName("TEXT", half.c_str());
    tooLarge.SetStringByName("ETXT", half.c_str());

    EXPECT_FALSE(WriteMessageFrame(m_socket, tooLarge, m_buffer));
    const auto boxes = m_boxes->requests();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Unable to retrieve message data!");
    m_socket.Close();
    EXPECT_TRUE(m_peer.seesEndOfStream()) << "nothing was sent";
}

TEST_F(WriteMessageFrameTest, aPeerThatHasGoneMakesTheWriteFail) {
    m_peer.abort();
    pollfd entry{m_socket.handle(), POLLIN, 0};
    // Waits until the peer's abort has reached this socket. A write made earlier could still be
    // accepted into the send buffer and succeed.
    ASSERT_EQ(::poll(&entry, 1, test::IoBoundMs), 1);

    CMsg2 message;
    EXPECT_FALSE(WriteMessageFrame(m_socket, message, m_buffer));
    EXPECT_FALSE(WriteMessageFrame(m_socket, message, m_buffer));
    // A failed send is told by the return value alone, unlike a failed encoding, which also shows
    // a box.
    EXPECT_TRUE(m_boxes->requests().empty());
}

} // namespace
} // namespace linkctl
