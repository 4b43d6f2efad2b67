#pragma once

// Keys as the desk's handlers see them: the Windows virtual-key code of a key
// (F1 = 112, "D" = 68, Backspace = 8), the shift state (1 Shift + 2 Ctrl +
// 4 Alt) and the character code of KeyPress (KeyAscii).

#include <QString>
#include <Qt>

class QKeyEvent;

namespace forms {

inline constexpr int ShiftMask = 1;
inline constexpr int CtrlMask = 2;
inline constexpr int AltMask = 4;

// The virtual-key code of a Qt key; 0 for keys without one (accented letters
// and other signs of national keyboards), which still make their characters.
int keyCodeOf(const QKeyEvent& event);

int shiftStateOf(Qt::KeyboardModifiers modifiers);

// The KeyPress character code of a key press, 0 when the key raises no
// KeyPress: Delete, the navigation and function keys, Tab, and keys with Alt.
// Backspace is 8, Enter 13, Escape 27, Ctrl with a letter its control code;
// a character typed with AltGr (Ctrl+Alt) is that character. Characters are
// their Unicode code points, which for the code page's Latin-1 half are also
// their ANSI codes.
int keyAsciiOf(const QKeyEvent& event);

// The dead keys of national keyboards make no character themselves: they put
// their accent on the next character typed. Whether a Qt key is one.
bool isDeadKey(int key);
// What a dead key and the character typed after it make: the accented letter
// (dead acute and "e" make "\u00E9"), the accent alone for a space, and the
// accent alone followed by the character when the two do not combine (dead
// acute and "x" make "\u00B4x"), as the designed platform's keyboards do.
QString composeWithDeadKey(int deadKey, char32_t typed);

// Mouse buttons as the desk sees them: 1 left, 2 right, 4 middle.
int mouseButtonOf(Qt::MouseButton button);
int mouseButtonsOf(Qt::MouseButtons buttons);

} // namespace forms
