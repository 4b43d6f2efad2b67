#pragma once

// The widget a rich-text box shows its document in. A plain-text view, which
// lays out only the lines that change and those it paints, draws the
// history's bold and coloured runs as well as a rich-text one; the rich-text
// view laid the whole history out again for every line a chat added.
//
// What the user does in it that acts on the text (keys, mouse, focus) first
// applies the lines the box still holds back.
//
// Thread: the GUI thread.

#include "platform/forms/ControlWidget.h"

#include <QPlainTextEdit>
#include <QRectF>
#include <QTextBlock>

namespace forms {

class RichTextBox;

class RichTextEdit final : public ControlWidget<QPlainTextEdit> {
public:
    RichTextEdit(RichTextBox& box, QWidget* parent);

    // Where the block stands on the viewport, in its pixels.
    QRectF shownRect(const QTextBlock& block) const;
    // The block at the viewport's top.
    QTextBlock topBlock() const { return firstVisibleBlock(); }

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void applyPendingEditsBefore(const QEvent& event) const;
};

} // namespace forms
