/*
 * Resolves the text before connecting, so a text that gives no address leaves the current socket
 * untouched.
 */
#include "linkctl/transport/InetSocketConnector.h"

#include "linkctl/transport/InetAddress.h"

namespace linkctl {

bool InetSocketConnector::Connect(const char* text, WORD defaultPort) {
    InetAddress address;
    if (address.Parse(text, defaultPort) != 0)
        return false;
    return Connect(address);
}

} // namespace linkctl
