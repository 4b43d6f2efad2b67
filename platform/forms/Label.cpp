#include "platform/forms/Label.h"

#include "platform/forms/ControlWidget.h"
#include "platform/forms/TextFit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cstdlib>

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

    // QLabel paints its whole text area again for every new text, and under a
    // transparent label every widget beneath it too; a clock's label changes
    // one digit a second, so only the pixels of the characters that differ
    // are painted again.
    void showText(const QString& shown)
    {
        if (text() == shown)
            return;
        const QRect changed = changedTextRect(text(), shown);
        const bool narrowed = changed != contentsRect() && updatesEnabled();
        if (narrowed)
            setAttribute(Qt::WA_UpdatesDisabled, true);
        setText(shown);
        if (narrowed) {
            setAttribute(Qt::WA_UpdatesDisabled, false);
            update(changed);
        }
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
    // Where the text changes from `before` to `after` on a transparent label,
    // whose repaints are dear, when both are one line of simple characters:
    // the span of the characters that differ when the two are as wide (a time
    // of day, a counter), else the place of either; the whole text area for
    // any other text, and on any other label.
    QRect changedTextRect(const QString& before, const QString& after) const
    {
        const QRect box = contentsRect();
        // A frame indents the text by the style's own rule; a fitted text may change its font.
        if (!testAttribute(Qt::WA_TranslucentBackground) || m_fit || frameWidth() != 0 || !isSimpleLine(before) ||
            !isSimpleLine(after))
            return box;
        const QFontMetrics metrics = fontMetrics();
        const int beforeWidth = metrics.horizontalAdvance(before);
        const int afterWidth = metrics.horizontalAdvance(after);
        // A longer text wraps.
        if (std::max(beforeWidth, afterWidth) > box.width())
            return box;
        // Antialiased edges, kerning, rounding and glyphs that reach past their advance.
        const int reach = metrics.averageCharWidth();
        const Qt::Alignment aligned = QStyle::visualAlignment(layoutDirection(), alignment());
        const auto columns = [&](int left, int width) {
            return QRect(left - reach, box.top(), width + 2 * reach, box.height()) & box;
        };
        const auto textLeft = [&](int width) {
            return QStyle::alignedRect(Qt::LeftToRight, aligned, QSize(width, box.height()), box).left();
        };
        const auto place = [&](int width) { return columns(textLeft(width), width); };
        if (beforeWidth != afterWidth || before.size() != after.size())
            return place(beforeWidth).united(place(afterWidth));
        // The characters' own advances, which kerning moves by less than the reach.
        const auto advances = [&](const QString& text, qsizetype from, qsizetype to) {
            int width = 0;
            for (qsizetype i = from; i < to; ++i)
                width += metrics.horizontalAdvance(text.at(i));
            return width;
        };
        if (std::abs(advances(after, 0, after.size()) - afterWidth) > reach / 2)
            return place(afterWidth);
        qsizetype first = 0;
        while (first < after.size() && before.at(first) == after.at(first))
            ++first;
        qsizetype end = after.size();
        while (end > first && before.at(end - 1) == after.at(end - 1))
            --end;
        return columns(textLeft(afterWidth) + advances(after, 0, first),
                       std::max(advances(before, first, end), advances(after, first, end)));
    }

    // Printable characters of the scripts written left to right without
    // combining marks, and no access-key sign, whose advances simply add up.
    static bool isSimpleLine(const QString& text)
    {
        return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
            return c.isPrint() && c.unicode() < 0x300 && c != QLatin1Char('&');
        });
    }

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
    // shows, as the desk's clocks do every second, changes nothing on screen,
    // and a new one only the characters that differ.
    static_cast<LabelWidget*>(label)->showText(displayedCaption(m_caption));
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
