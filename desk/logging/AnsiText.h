#pragma once

// Texts in the ANSI code page (Windows-1252), as the log file, the stream, the
// syslog datagrams and the settings files carry them.

#include <QByteArray>
#include <QString>

QByteArray toAnsi(const QString& text);
QString fromAnsi(const QByteArray& bytes);
