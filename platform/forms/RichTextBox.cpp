#include "platform/forms/RichTextBox.h"

#include "platform/forms/ControlWidget.h"
#include "platform/forms/CrLfText.h"
#include "platform/forms/RuntimeError.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace forms {

RichTextBox::RichTextBox(Form& form, QString name)
    : Control(form, std::move(name))
    , m_document(std::make_unique<QTextDocument>())
    , m_cursor(std::make_unique<QTextCursor>(m_document.get()))
{
    // The text is written by code, line by line, for as long as the program
    // runs: an undo history would grow with every line and let a key take
    // back what the code wrote.
    m_document->setUndoRedoEnabled(false);
}

RichTextBox::~RichTextBox()
{
    // A widget waiting for deferred deletion must not outlive the document it shows.
    if (QTextEdit* shown = edit())
        shown->setDocument(nullptr);
}

QTextEdit* RichTextBox::edit() const
{
    return qobject_cast<QTextEdit*>(widget());
}

QTextCursor RichTextBox::cursor() const
{
    if (const QTextEdit* shown = edit())
        return shown->textCursor();
    return *m_cursor;
}

void RichTextBox::setCursor(const QTextCursor& cursor)
{
    *m_cursor = cursor;
    if (QTextEdit* shown = edit())
        shown->setTextCursor(cursor);
}

QString RichTextBox::text() const
{
    touch();
    return toCrLfText(m_document->toPlainText());
}

void RichTextBox::setText(const QString& text)
{
    touch();
    if (text == this->text())
        return;
    m_document->setPlainText(text);
    setCursor(QTextCursor(m_document.get()));
}

int RichTextBox::selStart() const
{
    touch();
    const QTextCursor current = cursor();
    return toTextPosition(m_document->toPlainText(), current.selectionStart());
}

int RichTextBox::selLength() const
{
    touch();
    const QTextCursor current = cursor();
    const QString plain = m_document->toPlainText();
    return toTextPosition(plain, current.selectionEnd()) -
           toTextPosition(plain, current.selectionStart());
}

void RichTextBox::setSelStart(int start)
{
    touch();
    if (start < 0)
        raiseError(errors::InvalidPropertyValue);
    select(start, 0);
}

void RichTextBox::setSelLength(int length)
{
    touch();
    if (length < 0)
        raiseError(errors::InvalidPropertyValue);
    select(selStart(), length);
}

void RichTextBox::select(int start, int length)
{
    const QString plain = m_document->toPlainText();
    const int from = toEditorPosition(plain, start, InsideCrLf::Before);
    const int to =
        toEditorPosition(plain, toTextPosition(plain, from) + length, InsideCrLf::Before);
    QTextCursor selection(m_document.get());
    selection.setPosition(from);
    selection.setPosition(to, QTextCursor::KeepAnchor);
    setCursor(selection);
}

QString RichTextBox::selText() const
{
    touch();
    QString selected = cursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return selected;
}

void RichTextBox::setSelText(const QString& text)
{
    touch();
    QTextCursor current = cursor();
    // The style set on the caret (or on the selection's start) goes with the text.
    const QTextCharFormat format = current.charFormat();
    current.insertText(text, format);
    setCursor(current);
}

QTextCharFormat RichTextBox::selectionFormat() const
{
    QTextCursor current = cursor();
    if (current.hasSelection()) {
        current.setPosition(current.selectionStart());
        current.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }
    return current.charFormat();
}

bool RichTextBox::selBold() const
{
    touch();
    return selectionFormat().fontWeight() >= QFont::Bold;
}

void RichTextBox::setSelBold(bool bold)
{
    touch();
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    mergeSelectionFormat(format);
}

OleColor RichTextBox::selColor() const
{
    touch();
    const QTextCharFormat format = selectionFormat();
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return foreColor();
    return fromQColor(format.foreground().color());
}

void RichTextBox::setSelColor(OleColor color)
{
    touch();
    QTextCharFormat format;
    format.setForeground(toQColor(color));
    mergeSelectionFormat(format);
}

void RichTextBox::mergeSelectionFormat(const QTextCharFormat& format)
{
    QTextCursor current = cursor();
    // On an empty selection this sets the caret's style for what comes next.
    current.mergeCharFormat(format);
    setCursor(current);
    if (QTextEdit* shown = edit(); shown != nullptr && !current.hasSelection())
        shown->mergeCurrentCharFormat(format);
}

bool RichTextBox::isLocked() const
{
    touch();
    return m_locked;
}

void RichTextBox::setLocked(bool locked)
{
    touch();
    m_locked = locked;
    if (QTextEdit* shown = edit())
        shown->setReadOnly(locked);
}

QWidget* RichTextBox::createWidget(QWidget* parent)
{
    auto* shown = new ControlWidget<QTextEdit>(*this, parent);
    shown->setAcceptRichText(false);
    shown->setDocument(m_document.get());
    shown->setTextCursor(*m_cursor);
    return shown;
}

void RichTextBox::widgetCreated()
{
    edit()->setReadOnly(m_locked);
}

void RichTextBox::applyFont()
{
    Control::applyFont();
    m_document->setDefaultFont(toQFont(Control::font()));
}

void RichTextBox::resetKindProperties()
{
    setDefaultSize(2400, 1200);
    setDefaultColors(vbWindowBackground, vbWindowText);
    m_document->clear();
    *m_cursor = QTextCursor(m_document.get());
    m_locked = false;
}

void RichTextBox::copyKindProperties(const Control& first)
{
    const auto& source = static_cast<const RichTextBox&>(first);
    m_document->setPlainText(source.m_document->toPlainText());
    m_locked = source.m_locked;
}

} // namespace forms
