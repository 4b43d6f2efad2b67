#pragma once

// The machine's own IP address as dotted text, as every log entry carries it:
// the first IPv4 address of an interface that is up and not the loopback, or
// "127.0.0.1" when there is none.

#include <QString>

QString localIPAddress();
