#pragma once

// A rich-text box: text with bold and coloured runs, as the chat history
// keeps it. Text reads with CR LF line ends; SelStart, SelLength and SelText
// count CR LF as two characters, as Text does (a position between the CR and
// the LF is taken as the one before the line end).
//
// The formatting calls act on the selection: SelBold and SelColor on an
// empty selection set the style of what is inserted next at the caret, by
// SelText or by typing. SelText replaces the selection and leaves the caret
// after the inserted text.
//
// The text lives with the control while its form is loaded and goes back to
// its design value at every load. It keeps no undo history.
//
// Thread: the GUI thread.

#include "platform/forms/Control.h"

#include <QTextCharFormat>

#include <memory>

class QTextCursor;
class QTextDocument;
class QTextEdit;

namespace forms {

class RichTextBox final : public Control {
public:
    RichTextBox(Form& form, QString name);
    ~RichTextBox() override;

    QString text() const;
    void setText(const QString& text);

    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const;
    void setSelText(const QString& text);
    // The selection's style (of its first character; the caret's pending
    // style for an empty selection).
    bool selBold() const;
    void setSelBold(bool bold);
    OleColor selColor() const;
    void setSelColor(OleColor color);

    bool isLocked() const;
    void setLocked(bool locked);

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetKindProperties() override;
    void copyKindProperties(const Control& first) override;
    void widgetCreated() override;
    void applyFont() override;

private:
    QTextEdit* edit() const;
    QTextCursor cursor() const;
    void setCursor(const QTextCursor& cursor);
    void select(int start, int length);
    void mergeSelectionFormat(const QTextCharFormat& format);
    // The style of the selection's first character, or the caret's.
    QTextCharFormat selectionFormat() const;

    std::unique_ptr<QTextDocument> m_document;
    // Where the selection is kept while no widget shows the document.
    std::unique_ptr<QTextCursor> m_cursor;
    bool m_locked = false;
};

} // namespace forms
