#include "desk/logging/clsXceedUDP.h"

#include "desk/logging/AnsiText.h"
#include "desk/logging/TrapErrors.h"

#include <QHostInfo>
#include <QUdpSocket>
#include <QUrl>

clsXceedUDP::clsXceedUDP()
    : m_xUdpSocket(std::make_unique<QUdpSocket>()) {}

clsXceedUDP::~clsXceedUDP() {
    // Queued sends were promised to the receiver; they go before the socket.
    trapErrors([this] { sendQueued(); });
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
}

std::uint16_t clsXceedUDP::UDPLocalPort() const {
    return m_xUdpSocket->localPort();
}

void clsXceedUDP::setUDPLocalPort(std::uint16_t port) {
    sendQueued();
    m_batch.reset();
    auto socket = std::make_unique<QUdpSocket>();
    // A failed bind is trapped: the system binds the socket at its first send.
    socket->bind(QHostAddress::Any, port);
    m_xUdpSocket = std::move(socket);
}

void clsXceedUDP::setDestinationIP(const QString& destination) {
    sendQueued();
    m_batch.reset();
    m_destination = destination;
    m_pending.clear();
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
    m_lookupId = -1;
    m_lookupContext = std::make_unique<QObject>();

    QHostAddress literal;
    if (literal.setAddress(destination)) {
        m_address = literal;
        m_resolution = Resolution::Resolved;
        return;
    }
    // A text that is no host name (blanks, an empty text) fails here, without asking the resolver.
    if (QUrl::toAce(destination).isEmpty()) {
        m_resolution = Resolution::Failed;
        return;
    }
    m_resolution = Resolution::Resolving;
    m_lookupId =
        QHostInfo::lookupHost(destination, m_lookupContext.get(), [this](const QHostInfo& info) {
            m_lookupId = -1;
            QHostAddress chosen;
            for (const QHostAddress& address : info.addresses()) {
                if (chosen.isNull() || (address.protocol() == QAbstractSocket::IPv4Protocol &&
                                        chosen.protocol() != QAbstractSocket::IPv4Protocol))
                    chosen = address;
            }
            resolved(chosen);
        });
}

void clsXceedUDP::SendUDPData(const QString& strData) {
    if (m_destination == QLatin1String("0.0.0.0") || m_remotePort == 0)
        return;
    const QByteArray datagram = toAnsi(strData);
    switch (m_resolution) {
    case Resolution::Resolved:
        writeDatagram(datagram);
        return;
    case Resolution::Resolving:
        if (m_pending.size() < MaxPendingDatagrams)
            m_pending.push_back(datagram);
        return;
    case Resolution::Failed:
        return;
    }
}

void clsXceedUDP::resolved(const QHostAddress& address) {
    m_batch.reset();
    m_address = address;
    m_resolution = address.isNull() ? Resolution::Failed : Resolution::Resolved;
    std::deque<QByteArray> pending;
    pending.swap(m_pending);
    if (m_resolution != Resolution::Resolved)
        return;
    for (const QByteArray& datagram : pending)
        writeDatagram(datagram);
}

void clsXceedUDP::writeDatagram(const QByteArray& datagram) {
    if (!boolSendAsync) {
        sendQueued(); // keeps the order
        // Failures (no route, a full send buffer, a datagram too long) cost only the datagram.
        m_xUdpSocket->writeDatagram(datagram, m_address, m_remotePort);
        return;
    }
    m_queued.push_back(datagram);
    if (m_queued.size() >= DatagramBatch::MaxDatagrams) {
        sendQueued();
        return;
    }
    if (m_queued.size() == 1)
        QMetaObject::invokeMethod(
            m_sendContext.get(), [this] { trapErrors([this] { sendQueued(); }); },
            Qt::QueuedConnection);
}

void clsXceedUDP::sendQueued() {
    if (m_queued.empty())
        return;
    // Made at the first send: a socket whose bind failed has a descriptor only
    // once the socket's own send has bound it.
    if (!m_batch) {
        const qintptr descriptor = m_xUdpSocket->socketDescriptor();
        if (descriptor >= 0)
            m_batch.emplace(descriptor, m_address, m_remotePort);
    }
    if (m_batch && m_batch->isUsable()) {
        m_batch->send(m_queued);
    } else {
        // Failures cost only the datagram, as above.
        for (const QByteArray& datagram : m_queued)
            m_xUdpSocket->writeDatagram(datagram, m_address, m_remotePort);
    }
    m_queued.clear();
}
