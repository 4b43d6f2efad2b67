/*
 * Stores a frame's caption and border and builds its widget from them. The border picks the widget
 * class: a group box with the caption, or a borderless QFrame. Getters and setters call touch()
 * first, so the form is loaded before a value is read or changed.
 */
#include "platform/forms/Frame.h"

#include "platform/forms/ControlWidget.h"

#include <QFrame>
#include <QGroupBox>

namespace forms {

Frame::Frame(Form& form, QString name)
    : Control(form, std::move(name))
{
}

Frame::~Frame() = default;

QString Frame::caption() const
{
    touch();
    return m_caption;
}

void Frame::setCaption(const QString& caption)
{
    touch();
    m_caption = caption;
    // Null for a borderless frame or before the widget exists; the caption is then only stored.
    if (auto* box = qobject_cast<QGroupBox*>(widget()))
        box->setTitle(caption);
}

ControlBorder Frame::borderStyle() const
{
    touch();
    return m_border;
}

void Frame::setBorderStyle(ControlBorder border)
{
    touch();
    // Only stored: an existing widget keeps its class until createWidget() runs again.
    m_border = border;
}

QWidget* Frame::clientWidget()
{
    touch();
    // A child may need its parent widget before the frame has been realized.
    if (widget() == nullptr)
        realize();
    return widget();
}

QWidget* Frame::createWidget(QWidget* parent)
{
    if (m_border == ControlBorder::FixedSingle) {
        auto* box = new ControlWidget<QGroupBox>(*this, m_caption, parent);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    }
    auto* frame = new ControlWidget<QFrame>(*this, parent);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFocusPolicy(Qt::NoFocus);
    return frame;
}

void Frame::resetKindProperties()
{
    setDefaultSize(1815, 1215);
    m_caption.clear();
    m_border = ControlBorder::FixedSingle;
}

void Frame::copyKindProperties(const Control& first)
{
    const auto& source = static_cast<const Frame&>(first);
    m_caption = source.m_caption;
    m_border = source.m_border;
}

} // namespace forms
