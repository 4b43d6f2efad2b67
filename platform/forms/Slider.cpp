/*
 * Keeps the slider's range, value and steps in its own fields, which hold good with or without a
 * widget, and mirrors them into a QSlider through applyRange(). Values flow back from the widget
 * through its valueChanged signal when the user moves the thumb. The flag m_updating tells the two
 * directions apart, so that a value set by code is not taken for the user's.
 */
#include "platform/forms/Slider.h"

#include "platform/forms/ControlWidget.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/UnhandledError.h"

#include <QSlider>

#include <algorithm>

namespace forms {

Slider::Slider(Form& form, QString name)
    : Control(form, std::move(name))
{
}

Slider::~Slider() = default;

int Slider::min() const
{
    touch();
    return m_min;
}

int Slider::max() const
{
    touch();
    return m_max;
}

void Slider::setMin(int min)
{
    touch();
    m_min = min;
    // The other end gives way before the clamp, which needs m_min <= m_max: with 0..10 and value
    // 3, setMin(12) leaves 12..12 and value 12.
    m_max = std::max(m_max, min);
    m_value = std::clamp(m_value, m_min, m_max);
    applyRange();
}

void Slider::setMax(int max)
{
    touch();
    m_max = max;
    m_min = std::min(m_min, max);
    m_value = std::clamp(m_value, m_min, m_max);
    applyRange();
}

int Slider::value() const
{
    touch();
    return m_value;
}

void Slider::setValue(int value)
{
    touch();
    if (value < m_min || value > m_max)
        raiseError(errors::InvalidPropertyValue);
    // Setting the value it already has raises no change.
    if (value == m_value)
        return;
    m_value = value;
    // The widget is brought up to date before the event, so a handler finds both in step.
    applyRange();
    change.raise(index());
}

int Slider::smallChange() const
{
    touch();
    return m_smallChange;
}

void Slider::setSmallChange(int change)
{
    touch();
    m_smallChange = change;
    applyRange();
}

int Slider::largeChange() const
{
    touch();
    return m_largeChange;
}

void Slider::setLargeChange(int change)
{
    touch();
    m_largeChange = change;
    applyRange();
}

int Slider::tickFrequency() const
{
    touch();
    return m_tickFrequency;
}

void Slider::setTickFrequency(int frequency)
{
    touch();
    m_tickFrequency = frequency;
    applyRange();
}

void Slider::applyRange()
{
    auto* slider = qobject_cast<QSlider*>(widget());
    if (slider == nullptr)
        return;
    // setRange() may move the widget's old value and signal it. With the widget at 3 and new
    // fields 5..20 and value 8, it would signal 5, and without the flag that would overwrite the 8
    // before setValue() reads it.
    m_updating = true;
    slider->setRange(m_min, m_max);
    slider->setValue(m_value);
    slider->setSingleStep(m_smallChange);
    slider->setPageStep(m_largeChange);
    slider->setTickInterval(m_tickFrequency);
    m_updating = false;
}

QWidget* Slider::createWidget(QWidget* parent)
{
    auto* slider = new ControlWidget<QSlider>(*this, Qt::Horizontal, parent);
    slider->setTickPosition(QSlider::TicksBelow);
    QObject::connect(slider, &QSlider::valueChanged, slider, [this](int value) {
        // Only the user's moves get past this; setValue() raises change itself, so the event comes
        // once.
        if (m_updating || value == m_value)
            return;
        m_value = value;
        runGuarded([this] { change.raise(index()); });
    });
    QObject::connect(slider, &QSlider::sliderMoved, slider,
                     [this] { runGuarded([this] { scroll.raise(index()); }); });
    return slider;
}

void Slider::widgetCreated()
{
    // Properties set before the widget existed reach it here.
    applyRange();
}

void Slider::resetKindProperties()
{
    setDefaultSize(2415, 630);
    m_min = 0;
    m_max = 10;
    m_value = 0;
    m_smallChange = 1;
    m_largeChange = 5;
    m_tickFrequency = 1;
}

void Slider::copyKindProperties(const Control& first)
{
    // The cast is unchecked: the control passed in must be a Slider.
    const auto& source = static_cast<const Slider&>(first);
    m_min = source.m_min;
    m_max = source.m_max;
    m_value = source.m_value;
    m_smallChange = source.m_smallChange;
    m_largeChange = source.m_largeChange;
    m_tickFrequency = source.m_tickFrequency;
    change = source.change;
    scroll = source.scroll;
}

} // namespace forms
