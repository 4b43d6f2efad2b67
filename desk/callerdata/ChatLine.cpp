#include "desk/callerdata/ChatLine.h"

QString MakeChatLine(const QString& sender, const QString& body) {
    return sender + QChar(2) + QLatin1Char('0') + QChar(2) + QLatin1Char('0') + QChar(3) + body +
           QChar(0);
}
