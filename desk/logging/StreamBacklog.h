#pragma once

// What one client of the log stream has yet to take. Its socket is given a
// share of it at a time (SocketShare bytes) and is topped up as it writes;
// the bytes beyond wait here, copied into blocks of the stream's pool
// (BacklogPool), rather than in the socket's buffer as thousands of lines
// that the GUI thread frees one by one when the client goes. A client that
// keeps up never reaches the blocks; once its socket holds half its share,
// the pool has blocks made ready in case it falls behind.
//
// Lifetime: one per connection, as long as the connection; the pool outlives
// it. Thread: the socket's (the GUI thread).

#include "desk/logging/backlog/BacklogBlock.h"

#include <QByteArray>

#include <deque>

class BacklogPool;
class QTcpSocket;

class StreamBacklog {
public:
    static constexpr qint64 SocketShare = 64 * 1024;

    explicit StreamBacklog(BacklogPool& pool)
        : m_pool(&pool) {}

    // Queues the line behind the others and gives the socket what fits;
    // false when the backlog could not take the line (no memory for a block).
    bool send(QTcpSocket& socket, const QByteArray& line);
    // Gives the socket the next bytes while it holds less than its share.
    void feed(QTcpSocket& socket);
    // Gives the socket the bytes while its system buffer takes them, without
    // waiting; false when some are left.
    bool flush(QTcpSocket& socket);
    // The bytes the client has yet to take: the socket's and the waiting ones.
    qint64 size(const QTcpSocket& socket) const;
    // Drops the waiting bytes, their blocks back to the pool.
    void clear();

private:
    bool append(const QByteArray& line);

    BacklogPool* m_pool;
    std::deque<BacklogBlock> m_blocks;
    qint64 m_bytes = 0;
};
