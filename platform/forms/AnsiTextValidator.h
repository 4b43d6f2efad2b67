#pragma once

// What the user puts into a line editor by any road (typed, pasted with the
// keys, the context menu or the middle button, dropped) held to the ANSI code
// page the desk's texts travel in: the characters that the code page cannot
// carry are left out and the others kept in their order, so that what the box
// shows is what is sent. Typed characters are refused earlier, as they are
// typed (InputRouting.h). With a maximum length, a text longer than that is
// refused whole.
//
// Thread: the GUI thread.

#include "platform/win32/CodePage.h"

#include <QString>
#include <QValidator>

namespace forms {

// The characters of the text that the code page carries. A position into the
// text, when given, moves back over the characters left out before it.
inline QString ansiCharactersOf(const QString& text, int* position = nullptr)
{
    QString kept;
    kept.reserve(text.size());
    int removedBefore = 0;
    for (qsizetype at = 0; at < text.size();) {
        const char32_t character = text.at(at).isHighSurrogate() && at + 1 < text.size()
                                       ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1))
                                       : text.at(at).unicode();
        const qsizetype units = character > 0xFFFF ? 2 : 1;
        if (win32::isAnsiCharacter(character))
            kept += text.mid(at, units);
        else if (position != nullptr && at < *position)
            removedBefore += static_cast<int>(units);
        at += units;
    }
    if (position != nullptr)
        *position -= removedBefore;
    return kept;
}

class AnsiTextValidator final : public QValidator {
public:
    // maxLength 0: no limit.
    AnsiTextValidator(int maxLength, QObject* parent)
        : QValidator(parent)
        , m_maxLength(maxLength)
    {
    }

    State validate(QString& input, int& position) const override
    {
        input = ansiCharactersOf(input, &position);
        return m_maxLength > 0 && input.size() > m_maxLength ? Invalid : Acceptable;
    }

private:
    int m_maxLength;
};

} // namespace forms
