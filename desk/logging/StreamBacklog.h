#pragma once

// What one client of the log stream has yet to take. Its socket is given a
// share of it at a time (SocketShare bytes, or one line when that is longer)
// and is topped up as it writes; the lines beyond wait here, each shared with
// the other clients' copies. A client that stops reading then holds its
// backlog in whole lines that the stream can let go of a few at a time,
// rather than in the socket's buffer, which goes all at once.
//
// Lifetime: one per connection, as long as the connection. Thread: the
// socket's (the GUI thread).

#include <QByteArray>

#include <deque>

class QTcpSocket;

class StreamBacklog {
public:
    static constexpr qint64 SocketShare = 64 * 1024;

    // Queues the line behind the others and gives the socket what fits.
    void send(QTcpSocket& socket, const QByteArray& line);
    // Gives the socket the next lines while it holds less than its share.
    void feed(QTcpSocket& socket);
    // Gives the socket the lines while its system buffer takes them, without
    // waiting; false when some are left.
    bool flush(QTcpSocket& socket);
    // The bytes the client has yet to take: the socket's and the waiting lines.
    qint64 size(const QTcpSocket& socket) const;
    // The waiting lines, oldest first; the backlog is empty after.
    std::deque<QByteArray> take();

private:
    std::deque<QByteArray> m_lines;
    qint64 m_bytes = 0;
};
