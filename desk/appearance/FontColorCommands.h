#pragma once

// The font and colour commands of the main window: Options > "Fonts" >
// "Application Fonts" and "Line Button Fonts", Options > "Background Color",
// and the "Line" context menu's "Background Color" and "Font". Each seeds its
// common dialog with the look shown now, and the choice goes to the rows,
// the controls it concerns and the styles kept for the exit.
//
// A cancelled dialog changes nothing: the dialogs raise their cancel error
// and the command ends there, so the seed values never spread to other lines
// or reach the store.
//
// Thread: the GUI thread (the dialogs are modal).

#include <cstdint>

struct LayoutState;
struct SessionState;
class LineStyleProperties;
class ScoraWindow;

// What the commands work on: the window's controls, the rows' properties,
// the styles kept for the exit and the show's line count.
struct FontColorTarget {
    ScoraWindow& window;
    LineStyleProperties& rows;
    LayoutState& layout;
    const SessionState& session;
};

// Every row, the header's font, the comment pop-up, both chat boxes, the
// lines' styles and the chat's style take the font chosen from line 0's look.
void mnuFont_Click(const FontColorTarget& target);
// The line-number labels of the shown hybrid columns take the chosen font.
void mnuFontLines_Click(const FontColorTarget& target);
// Every row takes the chosen colour; a colour other than line 0's becomes
// every line's own and the pop-up's and chat boxes' background.
void mnuBgrndColor_Click(const FontColorTarget& target);
// The line's row and own colour take the chosen colour.
void mnuBGRColor_Click(const FontColorTarget& target, std::int32_t line);
// The line's row and style take the chosen font.
void mnuFontColor_Click(const FontColorTarget& target, std::int32_t line);
