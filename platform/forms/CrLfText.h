#pragma once

// Text as the controls give it, with CR LF line ends, against text as a Qt
// editor or document holds it, with one LF per line end. Text positions count
// CR LF as two characters, editor positions count a line end as one.

#include <QString>

namespace forms {

// Where a text position that falls between the CR and the LF lands in the
// editor: before the line end or after it.
enum class InsideCrLf { Before, After };

QString toCrLfText(const QString& editorText);
QString toEditorText(const QString& crLfText);

int toTextPosition(const QString& editorText, int editorPosition);
// Past the end of the text gives the end of the editor's text.
int toEditorPosition(const QString& editorText, int textPosition, InsideCrLf inside);

} // namespace forms
