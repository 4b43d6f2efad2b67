/*
 * Serves a stream of log text to TCP clients. A listening socket takes clients in, and each gets a
 * place in collConnections with a backlog of its own; SendToConnections hands data to the
 * backlogs, and the bytesWritten signals feed out what is left. A client leaves the list through
 * its disconnected signal, which may arrive in the middle of a call made here, so loops that close
 * sockets work on copied socket pointers and look each connection up again. Stopping the listener
 * does not end the connections already made.
 */
#include "desk/logging/clsXceedSend.h"

#include "desk/logging/AnsiText.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

namespace {
// Bounds the only blocking send; the logger never asks for one.
constexpr int BlockingSendTimeoutMs = 5000;
} // namespace

void clsXceedSend::SocketDeleter::operator()(QTcpSocket* socket) const {
    // Deleting an open socket raises disconnected; its slots are taken off first, so that they do
    // not run on a list being torn down.
    socket->disconnect();
    delete socket;
}

clsXceedSend::clsXceedSend() = default;

clsXceedSend::~clsXceedSend() {
    // Closing a socket raises its disconnected signal; nothing may answer it now.
    ErrorOccurred = nullptr;
    // The slot for new connections holds this, so it must not run during destruction.
    if (m_xListeningSocket)
        m_xListeningSocket->disconnect();
}

void clsXceedSend::StartListeningForConnections(std::int32_t lngPort) {
    auto server = std::make_unique<QTcpServer>();
    QObject::connect(server.get(), &QTcpServer::newConnection, server.get(),
                     [this] { m_xIncomingConnectionEvents_OnConnectionProcessed(); });
    // Tested before the cast to 16 bits, which would turn 70936 into 5400. Port 0 passes and lets
    // the system choose; listeningPort then tells which.
    const bool portInRange = lngPort >= 0 && lngPort <= 65535;
    // The old listener lets go of its port before the new one asks for it, so the same port can be
    // used again.
    if (m_xListeningSocket)
        m_xListeningSocket->close();
    m_xListeningSocket = std::move(server);
    // The old listener is gone by now even when the port is refused: the new one stays without
    // listening, and listeningPort gives 0.
    if (!portInRange) {
        raiseError(QStringLiteral("Invalid port %1").arg(lngPort));
        return;
    }
    if (!m_xListeningSocket->listen(m_listenAddress, static_cast<quint16>(lngPort)))
        raiseError(m_xListeningSocket->errorString());
}

void clsXceedSend::SendToConnections(const QString& sDataToSend, bool bWait) {
    // Converted once here, so all clients get the same bytes.
    SendToConnections(toAnsi(sDataToSend), bWait);
}

void clsXceedSend::SendToConnections(const QByteArray& ansiData, bool bWait) {
    std::vector<QTcpSocket*> stalled;
    for (auto& connection : collConnections) {
        QTcpSocket* socket = connection.socket.get();
        // A socket that is closing is still listed until its disconnected signal comes.
        if (socket->state() != QAbstractSocket::ConnectedState)
            continue;
        // A client whose backlog would pass the limit does not get this data and is cut off after
        // the loop. Landing exactly on MaxClientBacklog is still accepted.
        if (connection.backlog.size(*socket) + ansiData.size() > MaxClientBacklog ||
            !connection.backlog.send(*socket, ansiData)) {
            // Only noted here: cutting off removes an element from the list this loop is walking.
            stalled.push_back(socket);
            continue;
        }
        if (bWait)
            socket->waitForBytesWritten(BlockingSendTimeoutMs);
    }
    // Cutting off raises the disconnected signal, which removes the connection.
    for (QTcpSocket* socket : stalled) {
        if (Connection* connection = findConnection(socket))
            cutOff(*connection);
    }
}

void clsXceedSend::StopListeningForConnections() {
    if (!m_xListeningSocket)
        return;
    m_xListeningSocket->close();
    m_xListeningSocket.reset();
}

void clsXceedSend::DisconnectFromAllSessions() {
    // A connection leaves the list through its own disconnected signal. A
    // client gets what it can take at once; one that cannot take the rest
    // (it stopped reading) is cut off rather than left open for ever.
    std::vector<QTcpSocket*> sockets;
    // Copied because disconnectFromHost can raise disconnected at once, which would change the
    // list under the loop.
    for (const auto& connection : collConnections)
        sockets.push_back(connection.socket.get());
    std::vector<QTcpSocket*> unfinished;
    for (QTcpSocket* socket : sockets) {
        Connection* connection = findConnection(socket);
        if (!connection)
            continue;
        if (!connection->backlog.flush(*socket))
            unfinished.push_back(socket);
        // Qt writes out what the socket has already taken before it closes, so this comes after
        // the flush.
        socket->disconnectFromHost();
    }
    for (QTcpSocket* socket : unfinished) {
        if (Connection* connection = findConnection(socket))
            cutOff(*connection);
    }
}

std::uint16_t clsXceedSend::listeningPort() const {
    if (!m_xListeningSocket || !m_xListeningSocket->isListening())
        return 0;
    return m_xListeningSocket->serverPort();
}

void clsXceedSend::m_xIncomingConnectionEvents_OnConnectionProcessed() {
    // One newConnection signal may stand for several waiting clients, so all of them are taken.
    while (m_xListeningSocket && m_xListeningSocket->hasPendingConnections()) {
        QTcpSocket* xIncomingSocket = m_xListeningSocket->nextPendingConnection();
        if (!xIncomingSocket)
            return;
        // The connection outlives the listening socket.
        xIncomingSocket->setParent(nullptr);
        // Listed before the signals are connected, because their handlers look the socket up in
        // the list.
        collConnections.push_back(
            Connection{Connection::Socket(xIncomingSocket), StreamBacklog(m_pool)});
        QObject::connect(xIncomingSocket, &QTcpSocket::bytesWritten, xIncomingSocket,
                         [this, xIncomingSocket] {
                             // Looked up on each signal, not captured, since the element can move
                             // or go while the socket lives on.
                             if (Connection* connection = findConnection(xIncomingSocket))
                                 connection->backlog.feed(*xIncomingSocket);
                         });
        // Input from clients is thrown away; left unread, it would pile up in the socket's buffer.
        QObject::connect(
            xIncomingSocket, &QTcpSocket::readyRead, xIncomingSocket,
            [xIncomingSocket] { xIncomingSocket->skip(xIncomingSocket->bytesAvailable()); });
        QObject::connect(
            xIncomingSocket, &QTcpSocket::disconnected, xIncomingSocket,
            [this, xIncomingSocket] { m_xConnectionEvents_OnDisconnected(xIncomingSocket); });
        // A client that left before the slots were connected has already raised its signal, so its
        // removal is done by hand.
        if (xIncomingSocket->state() != QAbstractSocket::ConnectedState)
            m_xConnectionEvents_OnDisconnected(xIncomingSocket);
    }
}

void clsXceedSend::m_xConnectionEvents_OnDisconnected(QTcpSocket* xSocket) {
    if (ErrorOccurred)
        ErrorOccurred(QStringLiteral("A user disconnected!\r\n"));
    RemoveConnection(xSocket);
}

void clsXceedSend::RemoveConnection(QTcpSocket* connection) {
    const auto it =
        std::find_if(collConnections.begin(), collConnections.end(),
                     [connection](const Connection& c) { return c.socket.get() == connection; });
    // A second call for the same socket ends here.
    if (it == collConnections.end())
        return;
    it->backlog.clear();
    // The connection ends inside one of its own signals: delete it later.
    QTcpSocket* socket = it->socket.release();
    collConnections.erase(it);
    // Keeps the slots above from running again before the event loop deletes the socket.
    socket->disconnect();
    socket->deleteLater();
}

// The pointer holds only until the list next changes; null means the connection has gone.
clsXceedSend::Connection* clsXceedSend::findConnection(const QTcpSocket* socket) {
    const auto it =
        std::find_if(collConnections.begin(), collConnections.end(),
                     [socket](const Connection& c) { return c.socket.get() == socket; });
    return it == collConnections.end() ? nullptr : &*it;
}

void clsXceedSend::cutOff(Connection& connection) {
    connection.backlog.clear();
    // Drops unsent data and raises disconnected within the call, which erases this element: the
    // reference must not be used afterwards.
    connection.socket->abort();
}

void clsXceedSend::raiseError(const QString& description) {
    if (ErrorOccurred)
        ErrorOccurred(QStringLiteral("Error: ") + description + QStringLiteral("\r\n"));
}
