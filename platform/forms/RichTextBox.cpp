#include "platform/forms/RichTextBox.h"

#include "platform/forms/ComApartmentHook.h"
#include "platform/forms/CrLfText.h"
#include "platform/forms/DeskClock.h"
#include "platform/forms/RichTextEdit.h"
#include "platform/forms/RichTextLineRepaint.h"
#include "platform/forms/RuntimeError.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

namespace forms {

namespace {

using namespace std::chrono_literals;

// Lines that come faster than this are shown together: a moment no reader
// notices, in which a burst of lines costs one layout of the history.
constexpr std::chrono::milliseconds ApplyInterval = 25ms;
// Applied at once past this many, should the event loop not come round.
constexpr std::size_t MaxPendingEdits = 1000;

// The editor position just past the first line end that Text shows (a line
// separator inside the first block reads as one too), or -1.
int firstLineEnd(const QTextDocument& document)
{
    const QTextBlock first = document.firstBlock();
    const qsizetype separator = first.text().indexOf(QChar::LineSeparator);
    if (separator >= 0)
        return first.position() + static_cast<int>(separator) + 1;
    if (!first.next().isValid())
        return -1;
    return first.position() + first.length();
}

QTextCharFormat boldFormat(bool bold)
{
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

QTextCharFormat colorFormat(OleColor color)
{
    QTextCharFormat format;
    format.setForeground(toQColor(color));
    return format;
}

// A block's layout drops the glyphs it shaped once its lines are laid out,
// and each paint of the block shapes them again. The lines a log appends are
// laid out once and painted whenever the view moves: they keep them. Set
// before the edit ends, which may lay them out.
void keepShapedGlyphs(const QTextDocument& document, int from)
{
    for (QTextBlock block = document.findBlock(from); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
}

} // namespace

RichTextBox::RichTextBox(Form& form, QString name)
    : Control(form, std::move(name))
    , m_document(std::make_unique<QTextDocument>())
    , m_cursor(std::make_unique<QTextCursor>(m_document.get()))
{
    // The text is written by code, line by line, for as long as the program
    // runs: an undo history would grow with every line and let a key take
    // back what the code wrote.
    m_document->setUndoRedoEnabled(false);
    // Before any view: the layout a document has can't be changed once in use.
    m_document->setDocumentLayout(new QPlainTextDocumentLayout(m_document.get()));
}

RichTextBox::~RichTextBox()
{
    dropApartmentCallsEndWork(this);
    m_pendingEdits.clear();
    // A widget waiting for deferred deletion must not outlive the document it shows.
    if (RichTextEdit* shown = edit())
        shown->setDocument(nullptr);
}

RichTextEdit* RichTextBox::edit() const
{
    return static_cast<RichTextEdit*>(widget());
}

QTextCursor RichTextBox::cursor() const
{
    if (const RichTextEdit* shown = edit())
        return shown->textCursor();
    return *m_cursor;
}

void RichTextBox::setCursor(const QTextCursor& cursor) const
{
    *m_cursor = cursor;
    if (RichTextEdit* shown = edit())
        shown->setTextCursor(cursor);
}

void RichTextBox::moveCaretAfterEdits(const QTextCursor& caret) const
{
    RichTextEdit* shown = edit();
    if (shown == nullptr) {
        setCursor(caret);
        return;
    }
    // A caret at the end follows the text written there: the view's own is
    // most often there already, and setting it anew costs a line's layout
    // and repaint again. It is still brought into view, as a set caret is.
    // Cursors compare by their position alone: a selection that ends there
    // is not the caret.
    const QTextCursor current = shown->textCursor();
    if (current.position() != caret.position() || current.anchor() != caret.anchor()) {
        setCursor(caret);
        return;
    }
    *m_cursor = caret;
    shown->ensureCursorVisible();
}

QString RichTextBox::text() const
{
    touchText();
    return toCrLfText(m_document->toPlainText());
}

void RichTextBox::setText(const QString& text)
{
    touchText();
    if (text == this->text())
        return;
    m_document->setPlainText(text);
    setCursor(QTextCursor(m_document.get()));
}

int RichTextBox::selStart() const
{
    touchText();
    const QTextCursor current = cursor();
    return toTextPosition(m_document->toPlainText(), current.selectionStart());
}

int RichTextBox::selLength() const
{
    touchText();
    const QTextCursor current = cursor();
    const QString plain = m_document->toPlainText();
    return toTextPosition(plain, current.selectionEnd()) -
           toTextPosition(plain, current.selectionStart());
}

void RichTextBox::setSelStart(int start)
{
    touchText();
    if (start < 0)
        raiseError(errors::InvalidPropertyValue);
    select(start, 0);
}

void RichTextBox::setSelLength(int length)
{
    touchText();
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
    touchText();
    QString selected = cursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return selected;
}

void RichTextBox::setSelText(const QString& text)
{
    touchText();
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
    touchText();
    return selectionFormat().fontWeight() >= QFont::Bold;
}

void RichTextBox::setSelBold(bool bold)
{
    touchText();
    mergeSelectionFormat(boldFormat(bold));
}

OleColor RichTextBox::selColor() const
{
    touchText();
    const QTextCharFormat format = selectionFormat();
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return foreColor();
    return fromQColor(format.foreground().color());
}

void RichTextBox::setSelColor(OleColor color)
{
    touchText();
    mergeSelectionFormat(colorFormat(color));
}

void RichTextBox::mergeSelectionFormat(const QTextCharFormat& format)
{
    QTextCursor current = cursor();
    // On an empty selection this sets the caret's style for what comes next.
    current.mergeCharFormat(format);
    setCursor(current);
    if (RichTextEdit* shown = edit(); shown != nullptr && !current.hasSelection())
        shown->mergeCurrentCharFormat(format);
}

void RichTextBox::appendText(const QString& text, bool bold, OleColor color)
{
    touch();
    queueEdit({PendingEdit::Kind::Append, text, bold, color});
}

void RichTextBox::cutFirstLine()
{
    touch();
    queueEdit({PendingEdit::Kind::CutFirstLine, QString()});
}

void RichTextBox::queueEdit(PendingEdit edit)
{
    m_pendingEdits.push_back(std::move(edit));
    if (m_pendingEdits.size() >= MaxPendingEdits) {
        applyPendingEdits();
        return;
    }
    if (!m_applyTimer)
        m_applyTimer = deskClock().createTimer([this] { applyPendingEdits(); });
    if (m_applyTimer->isActive())
        return;
    const std::chrono::milliseconds quiet(deskClock().tickCount() - m_lastApplied.value_or(0));
    if (m_lastApplied && quiet < ApplyInterval) {
        m_applyTimer->start(ApplyInterval - quiet);
        return;
    }
    // After a quiet moment the edit is applied in the wake-up of the thread
    // that brought it, with whatever else its handler wrote (a line's cut and
    // its add): as soon as the calls from other threads that made it are
    // over (the link control's events), or else on the next turn of the
    // event loop. A timer of its own would wake the thread once more for
    // every lone line. The clock's timer stands behind it, for a call that
    // opens a box before it is over.
    m_applyTimer->start(ApplyInterval);
    if (runWhenApartmentCallsEnd(this, [this] { applyPendingEdits(); }))
        return;
    if (!m_nextTurn) {
        m_nextTurn = std::make_unique<QTimer>();
        m_nextTurn->setSingleShot(true);
        m_nextTurn->setInterval(0);
        QObject::connect(m_nextTurn.get(), &QTimer::timeout, m_nextTurn.get(),
                         [this] { applyPendingEdits(); });
    }
    m_nextTurn->start();
}

void RichTextBox::touchText() const
{
    touch();
    applyPendingEdits();
}

std::optional<int> RichTextBox::loneLineCut(const std::vector<PendingEdit>& edits) const
{
    if (edits.size() > 2)
        return std::nullopt;
    int appends = 0;
    bool cuts = false;
    for (const PendingEdit& edit : edits) {
        appends += edit.kind == PendingEdit::Kind::Append ? 1 : 0;
        cuts = cuts || edit.kind == PendingEdit::Kind::CutFirstLine;
    }
    if (appends != 1)
        return std::nullopt;
    // Where the first line ends before the line is added: a line added after
    // a whole first line leaves that end where it is.
    return cuts ? std::max(firstLineEnd(*m_document), 0) : 0;
}

void RichTextBox::applyPendingEdits() const
{
    if (m_pendingEdits.empty())
        return;
    // Taken first: an event that the edits raise finds nothing left to apply.
    const std::vector<PendingEdit> edits = std::exchange(m_pendingEdits, {});
    if (m_applyTimer)
        m_applyTimer->stop();
    if (m_nextTurn)
        m_nextTurn->stop();
    std::optional<QTextCursor> caret;
    // A line's cut and add are laid out as each changes the document, which
    // lays out only what changed; more are laid out once, all of the history.
    QTextCursor block(m_document.get());
    const bool together = edits.size() > 2;
    std::optional<RichTextLineRepaint> repaint;
    if (const std::optional<int> cut = loneLineCut(edits))
        repaint.emplace(edit(), *cut);
    if (together)
        block.beginEditBlock();
    for (const PendingEdit& edit : edits) {
        // Each edit in an edit block of its own: the document is laid out
        // once at its end, and the cursor that made it does not lay out its
        // line again to learn where it stands across (what a cursor moved
        // outside an edit block does); the box's caret learns it when moved.
        switch (edit.kind) {
        case PendingEdit::Kind::Append: {
            QTextCursor end(m_document.get());
            end.beginEditBlock();
            // Set there rather than moved: a move first lays out the block
            // it starts from, here the first, which a cut has just changed.
            end.setPosition(m_document->characterCount() - 1);
            end.mergeCharFormat(boldFormat(edit.bold));
            end.mergeCharFormat(colorFormat(edit.color));
            const int start = end.position();
            end.insertText(edit.text, end.charFormat());
            keepShapedGlyphs(*m_document, start);
            end.endEditBlock();
            caret = end;
            break;
        }
        case PendingEdit::Kind::CutFirstLine: {
            const int lineEnd = firstLineEnd(*m_document);
            if (lineEnd < 0)
                break;
            QTextCursor line(m_document.get());
            line.beginEditBlock();
            line.setPosition(lineEnd, QTextCursor::KeepAnchor);
            line.removeSelectedText();
            line.endEditBlock();
            caret = line;
            break;
        }
        }
    }
    if (together)
        block.endEditBlock();
    // Before the caret moves: the editor paints the caret's move where the
    // lines stand now.
    if (repaint)
        repaint->finish();
    if (caret)
        moveCaretAfterEdits(*caret);
    m_lastApplied = deskClock().tickCount();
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
    if (RichTextEdit* shown = edit())
        shown->setReadOnly(locked);
}

QWidget* RichTextBox::createWidget(QWidget* parent)
{
    auto* shown = new RichTextEdit(*this, parent);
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
    m_pendingEdits.clear();
    m_lastApplied.reset();
    m_applyTimer.reset();
    m_nextTurn.reset();
    m_document->clear();
    *m_cursor = QTextCursor(m_document.get());
    m_locked = false;
}

void RichTextBox::copyKindProperties(const Control& first)
{
    const auto& source = static_cast<const RichTextBox&>(first);
    source.applyPendingEdits();
    m_document->setPlainText(source.m_document->toPlainText());
    m_locked = source.m_locked;
}

} // namespace forms
