#pragma once

// A chat line as the desks of a show exchange it (a text of type Message):
// the sender, character 2, "0", character 2, "0", character 3, the body and a
// closing NUL. The desk always sends "0" in both number fields; the link
// carries the text up to its first NUL, so the closing one never arrives.

#include <QString>

QString MakeChatLine(const QString& sender, const QString& body);
