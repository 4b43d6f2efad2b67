#include "platform/forms/RichTextLineRepaint.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>

namespace forms {

namespace {

QAbstractTextDocumentLayout* layoutOf(const QTextEdit& view)
{
    return view.document()->documentLayout();
}

} // namespace

RichTextLineRepaint::RichTextLineRepaint(QTextEdit* view, int cutLength)
    : m_view(view)
    , m_cutLength(cutLength)
{
    if (m_view == nullptr || !m_view->isVisible() || !m_view->viewport()->updatesEnabled())
        return;
    const QTextDocument& document = *m_view->document();
    // The cut must take whole blocks and leave the one before the added line.
    if (m_cutLength > 0 && document.findBlock(m_cutLength).position() != m_cutLength)
        return;
    const QTextBlock kept = document.lastBlock().previous();
    if (!kept.isValid() || kept.position() < m_cutLength)
        return;
    QAbstractTextDocumentLayout* layout = layoutOf(*m_view);
    m_keptPosition = kept.position();
    m_keptText = kept.text();
    m_keptTop = layout->blockBoundingRect(kept).top();
    m_documentSize = layout->documentSize();
    m_lineEdit = true;
    m_wasBlocked = layout->blockSignals(true);
}

RichTextLineRepaint::~RichTextLineRepaint()
{
    finish();
}

void RichTextLineRepaint::finish()
{
    if (m_finished || !m_lineEdit)
        return;
    m_finished = true;
    layoutOf(*m_view)->blockSignals(m_wasBlocked);
    if (!repaintBand())
        repaintAll();
}

bool RichTextLineRepaint::repaintBand()
{
    QAbstractTextDocumentLayout* layout = layoutOf(*m_view);
    const QTextDocument& document = *m_view->document();
    const int keptPosition = m_keptPosition - m_cutLength;
    const QTextBlock kept = document.findBlock(keptPosition);
    if (kept.position() != keptPosition || kept.text() != m_keptText)
        return false;
    const QRectF keptRect = layout->blockBoundingRect(kept);
    // Pixels move whole: a shift of a fraction would leave the moved lines a
    // little off where a new paint puts them.
    const qreal shift = keptRect.top() - m_keptTop;
    if (std::abs(shift - std::round(shift)) > 1e-6)
        return false;
    QWidget* viewport = m_view->viewport();
    const int top = m_view->verticalScrollBar()->value();
    if (const int dy = static_cast<int>(std::round(shift)); dy != 0)
        viewport->scroll(0, dy);
    // Above the first line: the document's margin, where the cut line moved.
    const qreal firstTop = layout->blockBoundingRect(document.firstBlock()).top() - top;
    if (firstTop > 0)
        viewport->update(0, 0, viewport->width(), static_cast<int>(std::ceil(firstTop)));
    const int bandTop = static_cast<int>(std::floor(keptRect.bottom())) - top;
    if (bandTop < viewport->height())
        viewport->update(0, bandTop, viewport->width(), viewport->height() - bandTop);
    // The editor's scroll bars follow the size; a change of their value
    // moves what is painted on as it does for the user's scrolling.
    if (const QSizeF size = layout->documentSize(); size != m_documentSize)
        emit layout->documentSizeChanged(size);
    return true;
}

void RichTextLineRepaint::repaintAll()
{
    QAbstractTextDocumentLayout* layout = layoutOf(*m_view);
    if (const QSizeF size = layout->documentSize(); size != m_documentSize)
        emit layout->documentSizeChanged(size);
    m_view->viewport()->update();
}

} // namespace forms
