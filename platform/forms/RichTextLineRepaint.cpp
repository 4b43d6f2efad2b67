#include "platform/forms/RichTextLineRepaint.h"

#include "platform/forms/RichTextEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>
#include <optional>

namespace forms {

namespace {

QAbstractTextDocumentLayout* layoutOf(const RichTextEdit& view)
{
    return view.document()->documentLayout();
}

bool isWhole(qreal pixels)
{
    return std::abs(pixels - std::round(pixels)) <= 1e-6;
}

} // namespace

RichTextLineRepaint::RichTextLineRepaint(RichTextEdit* view, int cutLength)
    : m_view(view)
    , m_cutLength(cutLength)
{
    if (m_view == nullptr || !m_view->isVisible() || !m_view->viewport()->updatesEnabled())
        return;
    const QTextDocument& document = *m_view->document();
    // The cut must take whole blocks.
    if (m_cutLength > 0 && document.findBlock(m_cutLength).position() != m_cutLength)
        return;
    // The line goes into the last block, the empty one after the last line
    // end: the blocks shown above it stay as they are, bar the cut.
    const int height = m_view->viewport()->height();
    for (QTextBlock block = m_view->topBlock(); block.isValid() && block != document.lastBlock();
         block = block.next()) {
        const QRectF shown = m_view->shownRect(block);
        if (shown.top() >= height)
            break;
        if (block.position() >= m_cutLength)
            m_shown.push_back({block.position(), block.text(), shown.top()});
    }
    if (m_shown.empty())
        return;
    QAbstractTextDocumentLayout* layout = layoutOf(*m_view);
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
    const QTextDocument& document = *m_view->document();
    std::optional<qreal> shift;
    QRectF firstRect;
    QRectF lastRect;
    for (const ShownLine& line : m_shown) {
        const int position = line.position - m_cutLength;
        const QTextBlock block = document.findBlock(position);
        if (block.position() != position || block.text() != line.text)
            return false;
        const QRectF rect = m_view->shownRect(block);
        const qreal moved = rect.top() - line.top;
        // Pixels move whole: a shift of a fraction would leave the moved
        // lines a little off where a new paint puts them.
        if (!isWhole(moved) || (shift && std::abs(moved - *shift) > 1e-6))
            return false;
        shift = moved;
        if (firstRect.isNull())
            firstRect = rect;
        lastRect = rect;
    }
    QWidget* viewport = m_view->viewport();
    if (const int dy = static_cast<int>(std::round(*shift)); dy != 0)
        viewport->scroll(0, dy);
    // Above the first line kept: a line cut from the view's top, or the
    // document's margin where the lines moved up from it.
    if (firstRect.top() > 0)
        viewport->update(0, 0, viewport->width(), static_cast<int>(std::ceil(firstRect.top())));
    const int bandTop = static_cast<int>(std::floor(lastRect.bottom()));
    if (bandTop < viewport->height())
        viewport->update(0, bandTop, viewport->width(), viewport->height() - bandTop);
    // The view's scroll bars follow the size; a change of their value moves
    // what is painted on as it does for the user's scrolling. The width is
    // that of the widest line, which a view that wraps has no scroll bar for.
    QAbstractTextDocumentLayout* layout = layoutOf(*m_view);
    const QSizeF size = layout->documentSize();
    const bool wraps = m_view->lineWrapMode() != QPlainTextEdit::NoWrap;
    if (size.height() != m_documentSize.height() ||
        (!wraps && size.width() != m_documentSize.width()))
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
