#pragma once

// The TCP log stream: listens on a port of all local addresses and sends each
// text it is given to every client connected at that moment, in the order of
// acceptance. Clients only receive; what they send is discarded unread.
//
// Sending never waits for a client (unless bWait asks for it): the text is
// queued on each connection (StreamBacklog) and Qt writes it as the client
// reads. A client that stops reading may hold at most MaxClientBacklog bytes;
// the text that would go beyond (or that finds no memory) is not queued and
// that client is disconnected instead, so a stalled client costs no time and
// the others go on. Its backlog's memory is kept for the next client that
// falls behind (BacklogPool): at most one backlog, once a client has stalled.
//
// Failures (a port that is taken, a refused accept) are reported only through
// ErrorOccurred, which the logger does not listen to; sends, disconnects and
// stops ignore errors.
//
// Lifetime: the connections outlive a stop and a new start; a connection
// leaves the list when it ends. Thread: the GUI thread; the pool makes new
// backlog memory ahead of need on a thread of its own (BlockPreparer), which
// the destructor joins.

#include "desk/logging/StreamBacklog.h"
#include "desk/logging/backlog/BacklogPool.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

class clsXceedSend {
public:
    static constexpr qint64 MaxClientBacklog = 4 * 1024 * 1024;

    clsXceedSend();
    ~clsXceedSend();
    clsXceedSend(const clsXceedSend&) = delete;
    clsXceedSend& operator=(const clsXceedSend&) = delete;

    void StartListeningForConnections(std::int32_t lngPort);
    // The text goes out in the ANSI code page.
    void SendToConnections(const QString& sDataToSend, bool bWait);
    void SendToConnections(const QByteArray& ansiData, bool bWait);
    void StopListeningForConnections();
    void DisconnectFromAllSessions();

    // "Error: <description>" or "A user disconnected!", each with CR LF.
    std::function<void(const QString& sMsg)> ErrorOccurred;

    // Where the stream listens: all local addresses unless narrowed (tests
    // narrow it to the loopback address).
    void setListenAddress(const QHostAddress& address) { m_listenAddress = address; }
    // The port listened on; 0 while not listening.
    std::uint16_t listeningPort() const;
    int connectionCount() const { return static_cast<int>(collConnections.size()); }

private:
    struct SocketDeleter {
        void operator()(QTcpSocket* socket) const;
    };
    struct Connection {
        using Socket = std::unique_ptr<QTcpSocket, SocketDeleter>;
        Socket socket;
        StreamBacklog backlog;
    };

    Connection* findConnection(const QTcpSocket* socket);
    // Drops the connection's waiting lines and closes it at once.
    void cutOff(Connection& connection);
    void m_xIncomingConnectionEvents_OnConnectionProcessed();
    void m_xConnectionEvents_OnDisconnected(QTcpSocket* xSocket);
    void RemoveConnection(QTcpSocket* connection);
    void raiseError(const QString& description);

    std::unique_ptr<QTcpServer> m_xListeningSocket;
    // Declared before the connections, whose backlogs give their blocks back to it.
    BacklogPool m_pool{MaxClientBacklog / BacklogBlock::BlockSize};
    std::vector<Connection> collConnections;
    QHostAddress m_listenAddress{QHostAddress::Any};
};
