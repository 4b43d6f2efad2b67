/*
 * Builds and splits the text of a chat line and cleans texts for the places they go to. A name
 * loses its control characters before it is sent, because two of them serve as separators, while a
 * history line gets blanks instead and keeps its length. ParseChatLine only splits; the tag is
 * read from the body afterwards by ChatTag.
 */
#include "desk/callerdata/ChatLine.h"

namespace {

constexpr QChar NumberSeparator(2);
constexpr QChar BodySeparator(3);

bool isControlCode(QChar c) {
    return c.unicode() < 32;
}

// What the history's document would take as the end of a line or a block.
bool breaksHistoryLine(QChar c) {
    // Qt's text documents use these two code points internally to mark the start and end of a
    // frame.
    constexpr char16_t beginningOfFrame = 0xFDD0;
    constexpr char16_t endOfFrame = 0xFDD1;
    return isControlCode(c) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
           c.unicode() == beginningOfFrame || c.unicode() == endOfFrame;
}

} // namespace

QString MakeChatLine(const QString& sender, const QString& body) {
    return sender + NumberSeparator + QLatin1Char('0') + NumberSeparator + QLatin1Char('0') +
           BodySeparator + body + QChar(0);
}

std::optional<ChatLineParts> ParseChatLine(const QString& text) {
    const qsizetype senderEnd = text.indexOf(NumberSeparator);
    if (senderEnd < 0)
        return std::nullopt;
    const qsizetype firstNumberEnd = text.indexOf(NumberSeparator, senderEnd + 1);
    if (firstNumberEnd < 0)
        return std::nullopt;
    // Each search starts behind the previous separator, which enforces their order. Later
    // separators stay in the body, as only the first match counts.
    const qsizetype secondNumberEnd = text.indexOf(BodySeparator, firstNumberEnd + 1);
    if (secondNumberEnd < 0)
        return std::nullopt;
    return ChatLineParts{text.left(senderEnd), text.mid(secondNumberEnd + 1)};
}

QString ChatTag(const QString& body) {
    if (!body.startsWith(QLatin1Char('<')))
        return {};
    const qsizetype end = body.indexOf(QLatin1Char('>'));
    return end < 0 ? QString() : body.left(end + 1);
}

bool HasChatTag(const QString& body, const QString& tag) {
    // The whole tag has to match, brackets included: "<U>hello" has the tag "<u>", "<us>hello"
    // does not.
    return ChatTag(body).compare(tag, Qt::CaseInsensitive) == 0;
}

QString WithoutControlCodes(const QString& text) {
    QString kept = text;
    kept.removeIf(isControlCode);
    return kept;
}

QString AsOneHistoryLine(const QString& text) {
    QString line = text;
    for (QChar& c : line) {
        if (breaksHistoryLine(c))
            c = QLatin1Char(' ');
    }
    return line;
}
