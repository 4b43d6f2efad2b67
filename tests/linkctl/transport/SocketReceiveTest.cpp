/*
 * Runs the receive helpers against a real loopback connection. The fixture connects a client
 * socket and takes the server's end of it; a test then sends on, closes or resets that end and
 * looks at what the client's handle reports. An orderly close and a reset both make the handle
 * readable, so only the receive that follows tells them apart: 0 for the end of the stream, -1 for
 * an error.
 */
#include "linkctl/transport/SocketReceive.h"

#include "linkctl/transport/InetSocketConnector.h"
#include "tests/linkctl/transport/LoopbackServer.h"
#include "tests/linkctl/transport/MessageFrames.h"

#include <gtest/gtest.h>

#include <vector>

namespace linkctl {
namespace {

class SocketReceiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_socket.Connect(m_server.text().c_str(), 9998));
        m_peer = m_server.accept();
        ASSERT_TRUE(m_peer.isValid());
    }

    test::LoopbackServer m_server;
    InetSocketConnector m_socket;
    test::Descriptor m_peer;
};

TEST_F(SocketReceiveTest, aQuietSocketTimesOutAndDataMakesItReadable) {
    EXPECT_EQ(SocketWaitReadable(m_socket.handle(), 0), SocketWaitTimedOut);
    ASSERT_TRUE(test::sendBytes(m_peer, {1, 2, 3}));
    EXPECT_EQ(SocketWaitReadable(m_socket.handle(), -1), SocketWaitReadableNow);
}

TEST_F(SocketReceiveTest, exactReceiveCollectsBytesThatCameInPieces) {
    ASSERT_TRUE(test::sendBytes(m_peer, {1, 2}));
    ASSERT_TRUE(test::sendBytes(m_peer, {3, 4, 5}));
    std::vector<BYTE> buffer(5);
    ASSERT_TRUE(SocketRecvExact(buffer.data(), m_socket.handle(), 5));
    EXPECT_EQ(buffer, (std::vector<BYTE>{1, 2, 3, 4, 5}));
}

TEST_F(SocketReceiveTest, aClosedConnectionIsReadableButGivesNoBytes) {
    ASSERT_TRUE(test::sendBytes(m_peer, {1, 2}));
    // The assignment swaps the descriptors, so the temporary takes the open one and closes it when
    // the statement ends.
    m_peer = test::Descriptor();
    EXPECT_EQ(SocketWaitReadable(m_socket.handle(), -1), SocketWaitReadableNow);
    std::vector<BYTE> buffer(3);
    // Two of the three bytes wanted arrive before the end. The failed receive has used them up,
    // which is why the next one gives 0.
    EXPECT_FALSE(SocketRecvExact(buffer.data(), m_socket.handle(), 3));
    EXPECT_EQ(SocketRecvSome(buffer.data(), m_socket.handle(), 3), 0);
}

TEST_F(SocketReceiveTest, aResetConnectionFailsTheReceive) {
    m_peer.abort();
    EXPECT_EQ(SocketWaitReadable(m_socket.handle(), -1), SocketWaitReadableNow);
    BYTE byte = 0;
    EXPECT_EQ(SocketRecvSome(&byte, m_socket.handle(), 1), -1);
}

TEST(SocketReceive, anInvalidHandleIsAWaitError) {
    EXPECT_EQ(SocketWaitReadable(-1, 0), SocketWaitError);
    BYTE byte = 0;
    EXPECT_FALSE(SocketRecvExact(&byte, -1, 1));
}

} // namespace
} // namespace linkctl
