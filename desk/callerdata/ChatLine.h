#pragma once

// A chat line as the desks of a show exchange it (a text of type Message):
// the sender, character 2, "0", character 2, "0", character 3, the body and a
// closing NUL. The desk always sends "0" in both number fields; the link
// carries the text up to its first NUL, so the closing one never arrives.
//
// A chat line comes from another desk through the server: reading one never
// fails and never converts its numbers, which nothing uses.

#include <QString>

#include <optional>

QString MakeChatLine(const QString& sender, const QString& body);

struct ChatLineParts {
    QString sender;
    QString body;
};

// The sender and the body of a received chat line; none when a separator is
// missing (no character 2 after the sender, none after the first number, or
// no character 3 after the second).
std::optional<ChatLineParts> ParseChatLine(const QString& text);

// A body beginning with "<" has as its tag the body up to and including the
// first ">", or the empty tag when there is none; any other body has no tag.
QString ChatTag(const QString& body);
// Whether the body begins with the tag, compared without regard to case.
bool HasChatTag(const QString& body, const QString& tag);

// The text without its control characters (codes below 32): what a name may
// carry into a chat line it sends.
QString WithoutControlCodes(const QString& text);
// The text with a blank for every character that would break or end a line
// of the chat history (codes below 32 and the text's own line and paragraph
// separators), so that each history line stays one line.
QString AsOneHistoryLine(const QString& text);
