#include "desk/logging/StreamBacklog.h"

#include "desk/logging/backlog/BacklogPool.h"

#include <QTcpSocket>

#include <algorithm>
#include <utility>
#include <vector>

bool StreamBacklog::send(QTcpSocket& socket, const QByteArray& line) {
    if (m_blocks.empty() && socket.bytesToWrite() < SocketShare) {
        // A failed write (the connection ending) leaves the end to the disconnected signal.
        socket.write(line);
        // Half its share unread: the client may be falling behind, and its
        // first block is best made before the share is full.
        if (socket.bytesToWrite() >= SocketShare / 2)
            m_pool->prepare();
        return true;
    }
    if (!append(line))
        return false;
    feed(socket);
    return true;
}

bool StreamBacklog::append(const QByteArray& line) {
    // Every block the line needs is at hand before any byte goes in: a line
    // cut short would garble the stream.
    const qsizetype room = m_blocks.empty() ? 0 : m_blocks.back().room();
    std::vector<BacklogBlock> added;
    for (qsizetype needed = line.size() - room; needed > 0; needed -= BacklogBlock::BlockSize) {
        added.push_back(m_pool->take());
        if (added.back().isValid())
            continue;
        for (BacklogBlock& block : added)
            m_pool->give(std::move(block));
        return false;
    }
    for (BacklogBlock& block : added)
        m_blocks.push_back(std::move(block));
    qsizetype copied = 0;
    for (auto block =
             m_blocks.end() - static_cast<std::ptrdiff_t>(added.size()) - (room > 0 ? 1 : 0);
         copied < line.size(); ++block)
        copied += block->append(line.constData() + copied, line.size() - copied);
    m_bytes += copied;
    return true;
}

void StreamBacklog::feed(QTcpSocket& socket) {
    while (!m_blocks.empty() && socket.bytesToWrite() < SocketShare) {
        BacklogBlock& front = m_blocks.front();
        const qint64 count =
            std::min<qint64>(front.unreadSize(), SocketShare - socket.bytesToWrite());
        // A failed write (the connection ending) leaves the end to the disconnected signal.
        socket.write(front.unread(), count);
        front.markRead(count);
        m_bytes -= count;
        if (front.unreadSize() > 0)
            continue;
        m_pool->give(std::move(front));
        m_blocks.pop_front();
    }
}

bool StreamBacklog::flush(QTcpSocket& socket) {
    for (;;) {
        feed(socket);
        socket.flush();
        if (socket.bytesToWrite() > 0 || m_blocks.empty())
            return socket.bytesToWrite() == 0;
    }
}

qint64 StreamBacklog::size(const QTcpSocket& socket) const {
    return socket.bytesToWrite() + m_bytes;
}

void StreamBacklog::clear() {
    for (BacklogBlock& block : m_blocks)
        m_pool->give(std::move(block));
    m_blocks.clear();
    m_bytes = 0;
}
