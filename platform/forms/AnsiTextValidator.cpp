/*
 * Filters a line editor's text down to the characters the ANSI code page carries, moves the cursor
 * to match, and then applies the length limit to what is left.
 */
#include "platform/forms/AnsiTextValidator.h"

#include "platform/win32/CodePage.h"

namespace forms {

QString ansiCharactersOf(const QString& text, int* position)
{
    QString kept;
    kept.reserve(text.size());
    int removedBefore = 0;
    for (qsizetype at = 0; at < text.size();) {
        // A surrogate pair is judged as one character, so its two units are kept or dropped
        // together.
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
    // With the cursor at 3 and two refused units before it, the cursor moves to 1.
    if (position != nullptr)
        *position -= removedBefore;
    return kept;
}

QValidator::State AnsiTextValidator::validate(QString& input, int& position) const
{
    input = ansiCharactersOf(input, &position);
    // The length is measured after filtering: with a limit of 3, four characters of which one is
    // refused still pass.
    return m_maxLength > 0 && input.size() > m_maxLength ? Invalid : Acceptable;
}

} // namespace forms
