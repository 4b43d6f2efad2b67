/*
 * Walks the network interfaces in the order Qt lists them and stops at the first match, so on a
 * machine with several networks up that order decides which address is returned.
 */
#include "desk/logging/LocalAddress.h"

#include <QNetworkInterface>

QString localIPAddress() {
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return entry.ip().toString();
        }
    }
    return QStringLiteral("127.0.0.1");
}
