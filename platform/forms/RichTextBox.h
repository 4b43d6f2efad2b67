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
// AppendText and CutFirstLine write the box as a log is written, many lines
// a second: the box applies them together, after a quiet moment as soon as
// the calls from other threads that made them are over (or else on the next
// turn of the event loop), and otherwise a moment (25 ms) after it last did,
// so that a burst of lines costs one layout of the document rather than one
// per line. Everything that reads or changes the box, and what the user does
// in its widget (keys, mouse, focus), applies them first: what the box reads
// and does is the same as if each had been made at once; its widget shows
// them at most that moment later.
//
// The text lives with the control while its form is loaded and goes back to
// its design value at every load. It keeps no undo history.
//
// Thread: the GUI thread.

#include "platform/forms/Control.h"

#include <QTextCharFormat>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QTextCursor;
class QTextDocument;
class QTimer;

namespace forms {

class ClockTimer;
class RichTextEdit;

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

    // `text` at the end in the style, the caret after it: what SelStart =
    // Len(Text), SelLength, SelBold, SelColor and SelText would make.
    void appendText(const QString& text, bool bold, OleColor color);
    // Removes the text up to and including its first line end; a text
    // without one stays as it is.
    void cutFirstLine();

    bool isLocked() const;
    void setLocked(bool locked);

    // --- used by the layer ---
    // Applies the appended and cut lines that wait.
    void applyPendingEdits() const;

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetKindProperties() override;
    void copyKindProperties(const Control& first) override;
    void widgetCreated() override;
    void applyFont() override;

private:
    struct PendingEdit {
        enum class Kind { Append, CutFirstLine };
        Kind kind;
        QString text;
        bool bold = false;
        OleColor color = 0;
    };

    // For a line added and maybe the first cut, as a lone chat line comes:
    // what the cut takes from the document's start (0 for none).
    std::optional<int> loneLineCut(const std::vector<PendingEdit>& edits) const;
    // Loads the form, and applies what waits before the text is read or changed.
    void touchText() const;
    void queueEdit(PendingEdit edit);
    RichTextEdit* edit() const;
    QTextCursor cursor() const;
    void setCursor(const QTextCursor& cursor) const;
    // Where the edits leave the caret.
    void moveCaretAfterEdits(const QTextCursor& caret) const;
    void select(int start, int length);
    void mergeSelectionFormat(const QTextCharFormat& format);
    // The style of the selection's first character, or the caret's.
    QTextCharFormat selectionFormat() const;

    std::unique_ptr<QTextDocument> m_document;
    // Where the selection is kept while no widget shows the document.
    std::unique_ptr<QTextCursor> m_cursor;
    bool m_locked = false;
    mutable std::vector<PendingEdit> m_pendingEdits;
    // The desk clock's tick count when edits were last applied.
    mutable std::optional<std::uint32_t> m_lastApplied;
    // Made on the clock in use at the first edit after each load.
    std::unique_ptr<ClockTimer> m_applyTimer;
    // Applies the edits on the next turn of the event loop after a quiet moment.
    std::unique_ptr<QTimer> m_nextTurn;
};

} // namespace forms
