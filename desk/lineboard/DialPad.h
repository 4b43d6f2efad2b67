#pragma once

// The dial pad's rules, apart from its window: the key codes, which
// characters dial, how long a number may be, and the redial list.

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>

// A number in the dial pad's box has at most this many characters.
inline constexpr int MaxDialNumberLength = 30;

// The last ten numbers, the most recent first; "" is an empty entry, and the
// entries in use are always at the front.
inline constexpr int RedialListSize = 10;
using RedialList = std::array<QString, RedialListSize>;

// The keypad key of `index`: "0" to "9" for 0 to 9, "*" for 10, "#" for 11;
// the null character for any other index.
QChar DialKeyOfButton(int index);

// "0" to "9", "*" and "#": the only characters the Hubline dials.
bool IsDialCharacter(QChar c);

// The dial characters of `text` in their order, cut to MaxDialNumberLength:
// what the box keeps of pasted or dropped text.
QString DialableNumber(const QString& text);

// `number` becomes entry 0, the others move down one, the old entry 9 is gone.
// The same number stored twice stands twice.
void PushRedialNumber(RedialList& list, const QString& number);
