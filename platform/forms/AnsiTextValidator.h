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

#include <QString>
#include <QValidator>

namespace forms {

// The characters of the text that the code page carries. A position into the
// text, when given, moves back over the characters left out before it.
QString ansiCharactersOf(const QString& text, int* position = nullptr);

class AnsiTextValidator final : public QValidator {
public:
    // maxLength 0: no limit.
    AnsiTextValidator(int maxLength, QObject* parent)
        : QValidator(parent)
        , m_maxLength(maxLength)
    {
    }

    State validate(QString& input, int& position) const override;

private:
    int m_maxLength;
};

} // namespace forms
