/*
 * Translates between 32-bit colour values and QColor. toQColor splits a plain value into its bytes
 * and hands a system-colour reference to systemColor, which picks a palette role; GetSysColor uses
 * the same table and packs the answer with fromQColor. The palette is read anew at each call, so a
 * change of desktop colours shows at the next translation.
 */
#include "platform/forms/Color.h"

#include <QGuiApplication>
#include <QPalette>

namespace forms {

namespace {

QPalette currentPalette()
{
    // The application's palette needs a QGuiApplication; with a plain QCoreApplication, or none, a
    // default palette serves.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        return QGuiApplication::palette();
    return QPalette();
}

QColor systemColor(std::uint32_t index)
{
    const QPalette palette = currentPalette();
    // The palette has fewer roles than there are indexes, so several share one. An index without
    // an enumerator, such as 25, matches no case and ends at black.
    switch (static_cast<SystemColor>(index)) {
    case SystemColor::ScrollBar:
    case SystemColor::ActiveBorder:
    case SystemColor::InactiveBorder:
    case SystemColor::ButtonFace:
    case SystemColor::Menu:
    case SystemColor::MenuBar:
        return palette.color(QPalette::Button);
    case SystemColor::Desktop:
    case SystemColor::AppWorkspace:
    case SystemColor::ButtonShadow:
        return palette.color(QPalette::Dark);
    case SystemColor::ActiveCaption:
    case SystemColor::GradientActiveCaption:
    case SystemColor::Highlight:
    case SystemColor::MenuHighlight:
    case SystemColor::HotLight:
        return palette.color(QPalette::Highlight);
    case SystemColor::InactiveCaption:
    case SystemColor::GradientInactiveCaption:
        return palette.color(QPalette::Inactive, QPalette::Highlight);
    case SystemColor::Window:
        return palette.color(QPalette::Base);
    case SystemColor::WindowFrame:
    case SystemColor::DarkShadow3D:
        return palette.color(QPalette::Shadow);
    case SystemColor::MenuText:
    case SystemColor::ButtonText:
        return palette.color(QPalette::ButtonText);
    case SystemColor::WindowText:
        return palette.color(QPalette::Text);
    case SystemColor::CaptionText:
    case SystemColor::HighlightText:
        return palette.color(QPalette::HighlightedText);
    case SystemColor::InactiveCaptionText:
        return palette.color(QPalette::Inactive, QPalette::HighlightedText);
    case SystemColor::GrayText:
        return palette.color(QPalette::Disabled, QPalette::Text);
    case SystemColor::ButtonHighlight:
        return palette.color(QPalette::Light);
    case SystemColor::Light3D:
        return palette.color(QPalette::Midlight);
    case SystemColor::InfoText:
        return palette.color(QPalette::ToolTipText);
    case SystemColor::InfoBackground:
        return palette.color(QPalette::ToolTipBase);
    }
    return QColor(Qt::black);
}

} // namespace

QColor toQColor(OleColor color)
{
    const auto bits = static_cast<std::uint32_t>(color);
    // Tested before the bytes are split: 0x8000000F is index 15, ButtonFace, and would otherwise
    // be drawn as a very dark red.
    if (isSystemColorReference(color))
        return systemColor(bits & 0xFFu);
    // Red is the low byte: 0xFF8000 gives red 0, green 128, blue 255. Bits 24 to 30 are ignored.
    return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                  static_cast<int>((bits >> 16) & 0xFFu));
}

OleColor fromQColor(const QColor& color)
{
    // Colours held in another model, such as HSV, are converted first; alpha is dropped.
    const QColor rgb = color.toRgb();
    return RGB(rgb.red(), rgb.green(), rgb.blue());
}

OleColor GetSysColor(SystemColor index)
{
    return fromQColor(systemColor(static_cast<std::uint32_t>(index)));
}

} // namespace forms
