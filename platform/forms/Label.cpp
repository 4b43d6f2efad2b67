#include "platform/forms/Label.h"

#include "platform/forms/ControlWidget.h"
#include "platform/forms/TextFit.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace forms {

namespace {

// The label's widget: a plain label, or one that fits its caption to itself.
class LabelWidget final : public ControlWidget<QLabel> {
public:
    using ControlWidget<QLabel>::ControlWidget;

    void setFit(bool fit)
    {
        if (m_fit == fit)
            return;
        m_fit = fit;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!m_fit) {
            ControlWidget<QLabel>::paintEvent(event);
            return;
        }
        QPainter painter(this);
        const QRect box = contentsRect();
        const FittedText fitted = fitText(text(), font(), box.size());
        painter.setFont(fitted.font);
        const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
        style()->drawItemText(&painter, box, static_cast<int>(horizontal | Qt::AlignVCenter) | Qt::TextWordWrap,
                              palette(), isEnabled(), fitted.text, foregroundRole());
    }

private:
    bool m_fit = false;
};

} // namespace

QString displayedCaption(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                shown += c;
                ++i;
            }
            continue;
        }
        if (c == QLatin1Char('\r') && i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('\n'))
            continue;
        shown += c;
    }
    return shown;
}

Label::Label(Form& form, QString name)
    : Control(form, std::move(name))
{
}

Label::~Label() = default;

QString Label::caption() const
{
    touch();
    return m_caption;
}

void Label::setCaption(const QString& caption)
{
    touch();
    m_caption = caption;
    applyLabel();
}

Alignment Label::alignment() const
{
    touch();
    return m_alignment;
}

void Label::setAlignment(Alignment alignment)
{
    touch();
    m_alignment = alignment;
    applyLabel();
}

BackStyle Label::backStyle() const
{
    touch();
    return m_backStyle;
}

void Label::setBackStyle(BackStyle style)
{
    touch();
    m_backStyle = style;
    applyColors();
}

ControlBorder Label::borderStyle() const
{
    touch();
    return m_border;
}

void Label::setBorderStyle(ControlBorder border)
{
    touch();
    m_border = border;
    applyLabel();
}

bool Label::fitCaption() const
{
    touch();
    return m_fitCaption;
}

void Label::setFitCaption(bool fit)
{
    touch();
    m_fitCaption = fit;
    applyLabel();
}

QWidget* Label::createWidget(QWidget* parent)
{
    auto* label = new LabelWidget(*this, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

void Label::widgetCreated()
{
    applyLabel();
}

void Label::resetKindProperties()
{
    setDefaultSize(1215, 255);
    m_caption.clear();
    m_alignment = Alignment::LeftJustify;
    m_backStyle = BackStyle::Opaque;
    m_border = ControlBorder::None;
    m_fitCaption = false;
}

void Label::copyKindProperties(const Control& first)
{
    const auto& source = static_cast<const Label&>(first);
    m_caption = source.m_caption;
    m_alignment = source.m_alignment;
    m_backStyle = source.m_backStyle;
    m_border = source.m_border;
    m_fitCaption = source.m_fitCaption;
}

void Label::applyColors()
{
    Control::applyColors();
    if (auto* label = qobject_cast<QLabel*>(widget())) {
        label->setAutoFillBackground(m_backStyle == BackStyle::Opaque);
        label->setAttribute(Qt::WA_TranslucentBackground, m_backStyle == BackStyle::Transparent);
    }
}

void Label::applyLabel()
{
    auto* label = qobject_cast<QLabel*>(widget());
    if (label == nullptr)
        return;
    // Each setter paints the label again (a transparent one, what lies
    // beneath it too), even for what it has already: a caption set to what it
    // shows, as the desk's clocks do every second, changes nothing on screen.
    const QString shown = displayedCaption(m_caption);
    if (label->text() != shown)
        label->setText(shown);
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (m_alignment == Alignment::RightJustify)
        horizontal = Qt::AlignRight;
    else if (m_alignment == Alignment::Center)
        horizontal = Qt::AlignHCenter;
    if (label->alignment() != (horizontal | Qt::AlignTop))
        label->setAlignment(horizontal | Qt::AlignTop);
    const QFrame::Shape frame = m_border == ControlBorder::FixedSingle ? QFrame::Box : QFrame::NoFrame;
    if (label->frameShape() != frame)
        label->setFrameShape(frame);
    static_cast<LabelWidget*>(label)->setFit(m_fitCaption);
}

} // namespace forms
