#include "desk/logging/StreamBacklog.h"

#include <QTcpSocket>

#include <utility>

void StreamBacklog::send(QTcpSocket& socket, const QByteArray& line) {
    m_lines.push_back(line);
    m_bytes += line.size();
    feed(socket);
}

void StreamBacklog::feed(QTcpSocket& socket) {
    while (!m_lines.empty() && socket.bytesToWrite() < SocketShare) {
        const QByteArray line = std::move(m_lines.front());
        m_lines.pop_front();
        m_bytes -= line.size();
        // A failed write (the connection ending) leaves the end to the disconnected signal.
        socket.write(line);
    }
}

bool StreamBacklog::flush(QTcpSocket& socket) {
    for (;;) {
        feed(socket);
        socket.flush();
        if (socket.bytesToWrite() > 0 || m_lines.empty())
            return socket.bytesToWrite() == 0;
    }
}

qint64 StreamBacklog::size(const QTcpSocket& socket) const {
    return socket.bytesToWrite() + m_bytes;
}

std::deque<QByteArray> StreamBacklog::take() {
    m_bytes = 0;
    return std::exchange(m_lines, {});
}
