#include "platform/forms/GridHeader.h"

#include "platform/forms/TextFit.h"

#include <QStyle>
#include <QStyleOptionHeader>

namespace forms {

GridHeader::GridHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
}

void GridHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // The style would measure the heading in the header's font, not in the
    // column's own, and centre what does not fit.
    const QVariant sectionFont = model()->headerData(logicalIndex, orientation(), Qt::FontRole);
    const QFont font = sectionFont.canConvert<QFont>() ? sectionFont.value<QFont>() : this->font();
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, option, this);
    option->text = elidedToWidth(option->text, font, sectionSize(logicalIndex) - 2 * margin);
}

} // namespace forms
