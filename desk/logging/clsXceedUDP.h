#pragma once

// The syslog sender: one UDP datagram per text, to a receiver named by an IP
// address or a DNS name and a port.
//
// Nothing here waits on the network: a send hands the datagram to the system
// and returns, and a DNS name is resolved in the background. Datagrams given
// while the name is being resolved wait for it (at most MaxPendingDatagrams;
// later ones are dropped); a name that does not resolve, or a receiver that is
// not listening, costs only the datagrams. Every member traps its errors.
//
// An asynchronous send (boolSendAsync) is queued and goes out with the others
// of the same turn of the event loop, in order, at the end of that turn (or
// once a batch is full, or when the sender goes): a burst of log entries then
// costs one system call instead of one each.
//
// Lifetime: made when the syslog output is switched on, released when it is
// switched off. Thread: the GUI thread.

#include "desk/logging/DatagramBatch.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QUdpSocket;

class clsXceedUDP {
public:
    static constexpr std::size_t MaxPendingDatagrams = 256;

    clsXceedUDP();
    ~clsXceedUDP();
    clsXceedUDP(const clsXceedUDP&) = delete;
    clsXceedUDP& operator=(const clsXceedUDP&) = delete;

    // Whether a send is queued for the end of the event loop's turn, rather
    // than handed to the system at once; neither waits for the network.
    bool boolSendAsync = false;

    std::uint16_t UDPLocalPort() const;
    // Binds the socket to this port of any local interface; 0 lets the system choose.
    void setUDPLocalPort(std::uint16_t port);
    std::uint16_t UDPRemotePort() const { return m_remotePort; }
    void setUDPRemotePort(std::uint16_t port) { m_remotePort = port; }
    QString DestinationIP() const { return m_destination; }
    void setDestinationIP(const QString& destination);

    // The text goes out in the ANSI code page, as the whole datagram.
    void SendUDPData(const QString& strData);

private:
    enum class Resolution { Resolved, Resolving, Failed };

    void resolved(const QHostAddress& address);
    void writeDatagram(const QByteArray& datagram);
    // Sends the datagrams queued by asynchronous sends.
    void sendQueued();

    std::unique_ptr<QUdpSocket> m_xUdpSocket;
    QString m_destination;
    std::uint16_t m_remotePort = 0;
    Resolution m_resolution = Resolution::Failed;
    QHostAddress m_address;
    std::deque<QByteArray> m_pending;
    // Asynchronous sends not yet made, and the batch that makes them (for the
    // socket and receiver of the moment; made at the first send after a change).
    std::vector<QByteArray> m_queued;
    std::optional<DatagramBatch> m_batch;
    // Runs the end-of-turn send; gone with the sender.
    std::unique_ptr<QObject> m_sendContext = std::make_unique<QObject>();
    int m_lookupId = -1;
    // Receives the lookup's answer; gone with the sender, so a late answer is dropped.
    std::unique_ptr<QObject> m_lookupContext = std::make_unique<QObject>();
};
