/*
 * Turns dial pad input into dialable text and keeps the redial list in order, with no state of its
 * own.
 */
#include "desk/lineboard/DialPad.h"

QChar DialKeyOfButton(int index) {
    if (index >= 0 && index <= 9)
        return QChar(u'0' + index);
    if (index == 10)
        return QChar(u'*');
    if (index == 11)
        return QChar(u'#');
    return QChar();
}

bool IsDialCharacter(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u'*' || c == u'#';
}

QString DialableNumber(const QString& text) {
    QString number;
    for (QChar c : text) {
        if (number.size() >= MaxDialNumberLength)
            break;
        if (IsDialCharacter(c))
            number += c;
    }
    return number;
}

void PushRedialNumber(RedialList& list, const QString& number) {
    // Goes from the last entry to the first: copying upwards would overwrite entries before they
    // had moved.
    for (std::size_t entry = list.size() - 1; entry > 0; --entry)
        list[entry] = list[entry - 1];
    list[0] = number;
}
