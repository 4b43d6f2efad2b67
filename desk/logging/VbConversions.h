#pragma once

// The run-time's text and number conversions that the logging settings rely
// on. The converting ones raise the run-time error (type mismatch 13, overflow
// 6) where the run-time does, so a caller that traps errors skips the item.

#include <QString>

#include <cstdint>
#include <optional>

// Blanks (spaces) only are removed, not tabs or line ends.
QString trimBlanks(const QString& text);

// The number a text reads as, blanks around it allowed; none when it does not
// read as a number.
std::optional<double> numericValue(const QString& text);

// Rounded to the nearest whole number, halves to the even neighbour; error 6
// outside the type's range, error 13 when the text is not a number.
std::int16_t CInt(double value);
std::int32_t CLng(double value);
std::int32_t CLng(const QString& text);

// "True" or "False" in any case, or a number (0 is false); error 13 otherwise.
bool CBool(const QString& text);

// The number with which the text begins (blanks skipped), 0 when none.
double Val(const QString& text);
