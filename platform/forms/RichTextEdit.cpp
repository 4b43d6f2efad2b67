#include "platform/forms/RichTextEdit.h"

#include "platform/forms/RichTextBox.h"

namespace forms {

namespace {

// What the user does in the widget acts on the text as the code left it.
// Painting does not wait: the lines that wait are shown a moment later.
bool actsOnText(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::FocusIn:
        return true;
    default:
        return false;
    }
}

} // namespace

RichTextEdit::RichTextEdit(RichTextBox& box, QWidget* parent)
    : ControlWidget<QPlainTextEdit>(box, parent)
{
}

QRectF RichTextEdit::shownRect(const QTextBlock& block) const
{
    return blockBoundingGeometry(block).translated(contentOffset());
}

bool RichTextEdit::event(QEvent* event)
{
    applyPendingEditsBefore(*event);
    return ControlWidget<QPlainTextEdit>::event(event);
}

bool RichTextEdit::viewportEvent(QEvent* event)
{
    applyPendingEditsBefore(*event);
    return ControlWidget<QPlainTextEdit>::viewportEvent(event);
}

void RichTextEdit::applyPendingEditsBefore(const QEvent& event) const
{
    const Control* box = boundControl();
    if (box != nullptr && actsOnText(event.type()))
        static_cast<const RichTextBox*>(box)->applyPendingEdits();
}

} // namespace forms
