/*
 * Converts text and character positions between CR LF line ends and the single LF of a Qt editor,
 * leaving its inputs unchanged.
 */
#include "platform/forms/CrLfText.h"

namespace forms {

QString toCrLfText(const QString& editorText) {
    QString text = editorText;
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

QString toEditorText(const QString& crLfText) {
    QString shown = crLfText;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

int toTextPosition(const QString& editorText, int editorPosition) {
    int position = editorPosition;
    for (int i = 0; i < editorPosition && i < editorText.size(); ++i) {
        if (editorText.at(i) == QLatin1Char('\n'))
            ++position;
    }
    return position;
}

// Walks the editor text, counting a line end as two. For "a\nb" and text position 2, between CR
// and LF, Before stops at editor position 1 and After at 2.
int toEditorPosition(const QString& editorText, int textPosition, InsideCrLf inside) {
    int text = 0;
    int editor = 0;
    while (editor < editorText.size()) {
        const int width = editorText.at(editor) == QLatin1Char('\n') ? 2 : 1;
        const bool reached =
            inside == InsideCrLf::Before ? text + width > textPosition : text >= textPosition;
        if (reached)
            break;
        text += width;
        ++editor;
    }
    return editor;
}

} // namespace forms
