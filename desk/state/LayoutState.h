#pragma once

// The layout and appearance values of the main window: the screen profile
// and its pictures, visible lines, hybrid columns, styles, the clock and logo.

#include "desk/state/LineBoardState.h"
#include "platform/forms/Color.h"

#include <QString>

#include <cstdint>

// Font and colours of one line's grid row; the chat and the line-button labels
// use the same six values.
struct LineStyle {
    QString FontName;
    float FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    forms::OleColor ForeColor = 0;
    forms::OleColor BackColor = 0;
};

// A style as the settings store keeps it, its font size the text it was
// stored with; the chat keeps its style in this form.
struct StyleKey {
    QString FontName;
    QString FontSize;
    bool FontBold = false;
    bool FontItalic = false;
    forms::OleColor ForeColor = 0;
    forms::OleColor BackColor = 0;
};

// The screen profiles' picture folders under icons/.
inline const QString ScreenProfile640 = QStringLiteral("640x480");
inline const QString ScreenProfile800 = QStringLiteral("800x600");
inline const QString ScreenProfile1024 = QStringLiteral("1024x768");

// The seconds ring's lit dots, unless the show schedule's countdown says otherwise.
inline constexpr forms::OleColor ClockLightGreen = forms::RGB(101, 239, 101);

struct LayoutState {
    // Program folder & "\icons\" & profile & "\", and the lamp set's one-digit prefix.
    QString IconFolder;
    QString IconSetNumber;
    int TimeFieldFontSize = 10;
    int RowPixelsNormal = 35;
    int RowPixelsDense = 21;
    int DefaultWidth = 12300;
    int DefaultHeight = 9600;
    float LineControlScale = 1.0f;
    PerLineSlot<bool> LineVisible = filledWith(true);
    // Hybrid columns 2 and 3 are shown (12-line shows only).
    bool FourHybridMode = false;
    bool FlipControls = false;

    PerLineSlot<LineStyle> LineStyles;
    // The line-number labels' style.
    LineStyle LineButtonStyle;
    // Its BackColor is the chat's back colour (ChatBackColor).
    StyleKey ChatStyle;
    bool LineColorsOn = false;

    bool LogoEnabled = false;
    QString LogoPath;
    // The colour of the seconds ring's lit dots, and the next dot to light.
    forms::OleColor ClockColor = ClockLightGreen;
    int ClockDots = 0;

private:
    static PerLineSlot<bool> filledWith(bool value) {
        PerLineSlot<bool> flags;
        flags.fill(value);
        return flags;
    }
};
