#include "desk/logging/clsXceedUDP.h"

#include "desk/logging/AnsiText.h"

#include <QHostInfo>
#include <QUdpSocket>
#include <QUrl>

clsXceedUDP::clsXceedUDP()
    : m_xUdpSocket(std::make_unique<QUdpSocket>()) {}

clsXceedUDP::~clsXceedUDP() {
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
}

std::uint16_t clsXceedUDP::UDPLocalPort() const {
    return m_xUdpSocket->localPort();
}

void clsXceedUDP::setUDPLocalPort(std::uint16_t port) {
    auto socket = std::make_unique<QUdpSocket>();
    // A failed bind is trapped: the system binds the socket at its first send.
    socket->bind(QHostAddress::Any, port);
    m_xUdpSocket = std::move(socket);
}

void clsXceedUDP::setDestinationIP(const QString& destination) {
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
    // Failures (no route, a full send buffer, a datagram too long) cost only the datagram.
    m_xUdpSocket->writeDatagram(datagram, m_address, m_remotePort);
}
