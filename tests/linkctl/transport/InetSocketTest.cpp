/*
 * Runs InetSocketConnector against a LoopbackServer in the same process and checks each step from
 * both ends: the results of Connect, Send and Close on this side, and the bytes or end of stream
 * that the accepted Descriptor sees on the other. The InetSocketTest cases share a server and a
 * socket through the fixture. The InetSocketConnectTest cases make their own, since they deal with
 * connects that fail or are repeated.
 */
#include "linkctl/transport/InetSocket.h"

#include "linkctl/transport/InetAddress.h"
#include "linkctl/transport/InetSocketConnector.h"
#include "tests/linkctl/transport/LoopbackServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <vector>

namespace linkctl {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::Descriptor;
using test::LoopbackServer;

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

class InetSocketTest : public ::testing::Test {
protected:
    // Connects m_socket to the server and accepts the far end.
    Descriptor connect() {
        // The system completes the connection for a listening socket before accept is called, so
        // one thread can do both in turn.
        EXPECT_TRUE(m_socket.Connect(m_server.text().c_str(), 9998));
        return m_server.accept();
    }

    LoopbackServer m_server;
    InetSocketConnector m_socket;
};

TEST_F(InetSocketTest, connectsToTheServerOfTheTextAndSendsEveryByte) {
    const Descriptor peer = connect();
    ASSERT_TRUE(peer.isValid());
    EXPECT_TRUE(m_socket.isOpen());
    EXPECT_EQ(m_socket.Send("hello", 5), 5);
    EXPECT_EQ(peer.receive(5), bytesOf("hello"));
}

// Each send leaves at once instead of waiting for the previous one's
// acknowledgement (the timing itself is checked through the whole control).
TEST_F(InetSocketTest, theConnectionHasNaglesAlgorithmOff) {
    const Descriptor peer = connect();
    ASSERT_TRUE(peer.isValid());
    int noDelay = 0;
    socklen_t size = sizeof noDelay;
    ASSERT_EQ(::getsockopt(m_socket.handle(), IPPROTO_TCP, TCP_NODELAY, &noDelay, &size), 0);
    EXPECT_NE(noDelay, 0);
}

TEST_F(InetSocketTest, aTextWithoutAPortUsesTheDefaultPort) {
    ASSERT_TRUE(m_socket.Connect("127.0.0.1", m_server.port()));
    EXPECT_TRUE(m_server.accept().isValid());
}

TEST_F(InetSocketTest, aNegativeLengthSendsTheTextUpToItsTerminator) {
    const Descriptor peer = connect();
    EXPECT_EQ(m_socket.Send("text\0more", -1), 4);
    // Closing ends the stream, so the peer, which asks for up to 100 bytes, shows that nothing
    // followed the four.
    m_socket.Close();
    EXPECT_EQ(peer.receive(100), bytesOf("text"));
}

TEST_F(InetSocketTest, aLargeSendGoesOutWhole) {
    // The pattern repeats every 251 bytes, which fits no power of two, so a lost or repeated block
    // of, say, 4096 bytes shifts it and shows.
    const Descriptor peer = connect();
    Bytes data(1 << 20);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i % 251);
    // The peer reads while the socket sends, so the send does not fill both buffers and stall.
    auto received = std::async(std::launch::async, [&] { return peer.receive(data.size()); });
    EXPECT_EQ(m_socket.Send(data.data(), static_cast<int>(data.size())),
              static_cast<int>(data.size()));
    // A plain comparison, because EXPECT_EQ would print a megabyte of bytes on failure.
    EXPECT_TRUE(received.get() == data);
}

TEST_F(InetSocketTest, closeEndsTheConnectionAndMayBeRepeated) {
    const Descriptor peer = connect();
    m_socket.Close();
    EXPECT_FALSE(m_socket.isOpen());
    EXPECT_EQ(m_socket.handle(), InetSocket::InvalidHandle);
    EXPECT_TRUE(peer.seesEndOfStream());
    // The handle is already InvalidHandle, so this call holds no descriptor number that may since
    // have been given to something else.
    m_socket.Close();
}

TEST_F(InetSocketTest, destroyingTheSocketEndsTheConnection) {
    // Lives outside the block, so that it can watch the connection after the socket's destructor
    // has run without a Close.
    Descriptor peer;
    {
        InetSocketConnector socket;
        ASSERT_TRUE(socket.Connect(m_server.text().c_str(), 9998));
        peer = m_server.accept();
    }
    EXPECT_TRUE(peer.seesEndOfStream());
}

TEST_F(InetSocketTest, sendingToAPeerThatHasGoneFailsWithoutASignal) {
    Descriptor peer = connect();
    peer.abort();
    // Wait until the reset has arrived; a broken pipe would then end this process.
    pollfd entry{m_socket.handle(), POLLIN, 0};
    // Only POLLIN is asked for, but poll reports errors and hang-ups in any case.
    ASSERT_EQ(::poll(&entry, 1, test::IoBoundMs), 1);

    EXPECT_EQ(m_socket.Send("lost", 4), -1);
    // The first send can use up the pending reset error; the next one then meets the broken pipe,
    // which raises SIGPIPE unless the sender prevents it.
    EXPECT_EQ(m_socket.Send("lost", 4), -1);
}

TEST(InetSocketConnectTest, aRefusedConnectFailsButKeepsItsSocketUntilClosed) {
    std::string refusingText;
    {
        // Its port is free again once it is gone, and nothing listens there.
        LoopbackServer gone;
        refusingText = gone.text();
    }
    InetSocketConnector socket;
    EXPECT_FALSE(socket.Connect(refusingText.c_str(), 9998));
    // Success is told by the result of Connect, not by isOpen, which is true here although nothing
    // is connected.
    EXPECT_TRUE(socket.isOpen());
    EXPECT_NE(socket.handle(), InetSocket::InvalidHandle);
    socket.Close();
    EXPECT_EQ(socket.handle(), InetSocket::InvalidHandle);
}

TEST(InetSocketConnectTest, aTextWithoutAnAddressFailsBeforeMakingASocket) {
    InetSocketConnector socket;
    // Port 0 makes the text unusable, so there is no handle to close, unlike after a refused
    // connect.
    EXPECT_FALSE(socket.Connect("10.1.2.3:0", 9998));
    EXPECT_FALSE(socket.isOpen());
    EXPECT_EQ(socket.handle(), InetSocket::InvalidHandle);
}

TEST(InetSocketConnectTest, connectingAgainClosesTheConnectionHeld) {
    LoopbackServer server;
    InetSocketConnector socket;
    ASSERT_TRUE(socket.Connect(server.text().c_str(), 9998));
    const Descriptor first = server.accept();
    // The new connection can stay unaccepted; only the end of the first one matters here.
    ASSERT_TRUE(socket.Connect(server.text().c_str(), 9998));
    EXPECT_TRUE(first.seesEndOfStream());
}

} // namespace
} // namespace linkctl
