#pragma once

// Colours as the desk writes them: 32-bit values with red in the low byte,
// RGB(r, g, b) = r + 256 g + 65536 b. A value with the top bit set is a
// reference to a system colour (its low byte the system-colour index); it is
// kept as given and translated to the desktop palette only where it is drawn.

#include <QColor>

#include <cstdint>

namespace forms {

using OleColor = std::int32_t;

constexpr OleColor RGB(int red, int green, int blue)
{
    return static_cast<OleColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// System-colour indexes, with their Windows numbers.
enum class SystemColor {
    ScrollBar = 0,
    Desktop = 1,
    ActiveCaption = 2,
    InactiveCaption = 3,
    Menu = 4,
    Window = 5,
    WindowFrame = 6,
    MenuText = 7,
    WindowText = 8,
    CaptionText = 9,
    ActiveBorder = 10,
    InactiveBorder = 11,
    AppWorkspace = 12,
    Highlight = 13,
    HighlightText = 14,
    ButtonFace = 15,
    ButtonShadow = 16,
    GrayText = 17,
    ButtonText = 18,
    InactiveCaptionText = 19,
    ButtonHighlight = 20,
    DarkShadow3D = 21,
    Light3D = 22,
    InfoText = 23,
    InfoBackground = 24,
    HotLight = 26,
    GradientActiveCaption = 27,
    GradientInactiveCaption = 28,
    MenuHighlight = 29,
    MenuBar = 30,
};

constexpr OleColor systemColorReference(SystemColor index)
{
    return static_cast<OleColor>(0x80000000u | static_cast<std::uint32_t>(index));
}

inline constexpr OleColor vbButtonFace = systemColorReference(SystemColor::ButtonFace);
inline constexpr OleColor vbButtonText = systemColorReference(SystemColor::ButtonText);
inline constexpr OleColor vbWindowBackground = systemColorReference(SystemColor::Window);
inline constexpr OleColor vbWindowText = systemColorReference(SystemColor::WindowText);
inline constexpr OleColor vbBlack = RGB(0, 0, 0);
inline constexpr OleColor vbWhite = RGB(255, 255, 255);

constexpr bool isSystemColorReference(OleColor color)
{
    return (static_cast<std::uint32_t>(color) & 0x80000000u) != 0;
}

// The colour a value stands for now; system-colour references come from the
// application's palette (unknown indexes give black).
QColor toQColor(OleColor color);

// An RGB value (top byte 0) for a colour.
OleColor fromQColor(const QColor& color);

// The RGB value of a system colour, as GetSysColor gives it.
OleColor GetSysColor(SystemColor index);

} // namespace forms
