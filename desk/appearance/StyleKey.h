#pragma once

// The display styles in the settings store: one key below the settings key
// for each style (a StyleKey), holding "FontName", "FontSize" (text),
// "FontBold", "FontItalic" (-1 or 0), "FontColor" and "BackColor". The line
// styles have one key per line ("Color\Line0" ... "Color\Line23"), the
// line-number labels and the chat one each.
//
// Font sizes cross the store as text. They are written with a "." whatever
// the user's number format, and read with a "." or a "," so that texts from
// either format come back; a text that is no number gives the default size,
// and a number is kept within what the font dialog offers.
//
// Thread: the GUI thread.

#include "desk/state/LayoutState.h"

#include "platform/registry/Registry.h"

#include <QString>

#include <cstdint>

// The keys, below SettingsRoot.
QString LineStyleKey(std::int32_t line);
QString LineButtonStyleKey();
QString ChatStyleKey();

// Missing values read as empty text or 0, as the settings store gives them.
StyleKey ReadStyleKey(HKEY root, const QString& key);
QString ReadStyleFontName(HKEY root, const QString& key);
// Each value written on its own; the key is made when it is missing.
void WriteStyleKey(HKEY root, const QString& key, const StyleKey& style);

// The size of a style whose stored size is no number.
inline constexpr float DefaultStyleFontSize = 10;
// The sizes the font dialog offers, in points.
inline constexpr float SmallestFontSize = 1;
inline constexpr float LargestFontSize = 512;

float FontSizeFromText(const QString& text);
// "12", "9.75": the shortest text that reads back as the same size.
QString FontSizeText(float size);
