#pragma once

// Several datagrams to one receiver through a UDP socket's descriptor in one
// system call. The syslog output sends one datagram per log entry, and during
// a burst of entries the calls, one each, cost more than the datagrams.
//
// Lifetime: made for one socket and one receiver; the socket's owner keeps
// the descriptor open while it is used. Thread: the socket's.

#include <QByteArray>
#include <QHostAddress>

#include <sys/socket.h>

#include <cstdint>
#include <span>

class DatagramBatch {
public:
    // The most datagrams that one send takes.
    static constexpr std::size_t MaxDatagrams = 64;

    DatagramBatch(qintptr descriptor, const QHostAddress& receiver, std::uint16_t port);

    // False when the receiver's address is not one that this socket can be
    // given here (an IPv6 address with a scope, an IPv4 one for a socket of
    // IPv6 alone): then the socket's owner sends them one by one.
    bool isUsable() const { return m_addressLength > 0; }

    // Sends the datagrams (at most MaxDatagrams) in order. One that fails (a
    // full send buffer, no route) is lost alone, as a single send would be.
    void send(std::span<const QByteArray> datagrams) const;

private:
    int m_descriptor = -1;
    sockaddr_storage m_address{};
    socklen_t m_addressLength = 0;
};
