/*
 * Keeps a picture, its stretch flag and a border, and pushes them to a PictureWidget when there is
 * one. Setters store the value first, so one set without a widget is picked up by createWidget().
 * With stretch off, a new picture also resizes the control.
 */
#include "platform/forms/Image.h"

#include "platform/forms/PictureWidget.h"
#include "platform/forms/Units.h"

namespace forms {

Image::Image(Form& form, QString name)
    : Control(form, std::move(name))
{
}

Image::~Image() = default;

const Picture& Image::picture() const
{
    touch();
    return m_picture;
}

void Image::setPicture(const Picture& picture)
{
    touch();
    m_picture = picture;
    // The control takes its new size before the surface gets the picture.
    if (!m_stretch)
        fitToPicture();
    applyPicture();
}

bool Image::stretch() const
{
    touch();
    return m_stretch;
}

void Image::setStretch(bool stretch)
{
    touch();
    m_stretch = stretch;
    // Turning stretch on keeps the current size; turning it off snaps back to the picture's.
    if (!m_stretch)
        fitToPicture();
    applyPicture();
}

ControlBorder Image::borderStyle() const
{
    touch();
    return m_border;
}

void Image::setBorderStyle(ControlBorder border)
{
    touch();
    m_border = border;
    if (auto* surface = dynamic_cast<PictureWidget*>(widget()))
        surface->setBorder(border == ControlBorder::FixedSingle);
}

void Image::fitToPicture()
{
    // Clearing the picture leaves the control at its last size.
    if (m_picture.isEmpty())
        return;
    // Divides out the pixel ratio: a 200 by 100 pixmap with ratio 2 counts as 100 by 50 before
    // conversion to twips.
    const QSize size = m_picture.pixmap().deviceIndependentSize().toSize();
    setSizeTwips(pixelsToTwipsX(size.width()), pixelsToTwipsY(size.height()));
}

void Image::applyPicture()
{
    if (auto* surface = dynamic_cast<PictureWidget*>(widget()))
        surface->setPicture(m_picture.pixmap(), m_stretch);
}

QWidget* Image::createWidget(QWidget* parent)
{
    auto* surface = new PictureWidget(*this, parent);
    surface->setFocusPolicy(Qt::NoFocus);
    surface->setPicture(m_picture.pixmap(), m_stretch);
    surface->setBorder(m_border == ControlBorder::FixedSingle);
    return surface;
}

void Image::resetKindProperties()
{
    setDefaultSize(975, 975);
    m_picture = Picture();
    m_stretch = false;
    m_border = ControlBorder::None;
}

void Image::copyKindProperties(const Control& first)
{
    // The cast is unchecked, so `first` must be an Image.
    const auto& source = static_cast<const Image&>(first);
    m_picture = source.m_picture;
    m_stretch = source.m_stretch;
    m_border = source.m_border;
}

void Image::applyColors()
{
    // An image is transparent: what lies below shows where it has no picture.
}

} // namespace forms
