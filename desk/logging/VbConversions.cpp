/*
 * Turns settings text into numbers and flags in two manners. The strict conversions trim the text,
 * read all of it as one number, round it where a whole number is wanted and raise a run-time error
 * when a step fails. Val is the lenient one: it reads as far as it can and falls back to 0.
 */
#include "desk/logging/VbConversions.h"

#include "platform/forms/RuntimeError.h"

#include <cmath>
#include <limits>

namespace {

// The range is tested after rounding: for 16 bits 32767.4 gives 32767, while 32767.5 rounds to
// 32768 and overflows. Both limits must be exact as a double, which holds for 16 and 32 bits but
// not for 64.
template <typename Integer> Integer roundToInteger(double value) {
    // NaN would slip through the range test below, since every comparison with it is false, and
    // the cast would then be undefined.
    if (!std::isfinite(value))
        forms::raiseError(forms::errors::Overflow);
    const double rounded = std::nearbyint(value); // the default mode rounds halves to even
    if (rounded < static_cast<double>(std::numeric_limits<Integer>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Integer>::max()))
        forms::raiseError(forms::errors::Overflow);
    return static_cast<Integer>(rounded);
}

} // namespace

QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// The whole text must read as a number: "12abc" gives none, where Val gives 12. Infinities and NaN
// count as no number.
std::optional<double> numericValue(const QString& text) {
    const QString trimmed = trimBlanks(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::int16_t CInt(double value) {
    return roundToInteger<std::int16_t>(value);
}

std::int32_t CLng(double value) {
    return roundToInteger<std::int32_t>(value);
}

std::int32_t CLng(const QString& text) {
    const auto value = numericValue(text);
    if (!value)
        forms::raiseError(forms::errors::TypeMismatch);
    return CLng(*value);
}

bool CBool(const QString& text) {
    const QString trimmed = trimBlanks(text);
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // The number is not rounded first, so "0.4" is true. Empty text has no value and ends in the
    // type mismatch.
    const auto value = numericValue(trimmed);
    if (!value)
        forms::raiseError(forms::errors::TypeMismatch);
    return *value != 0.0;
}

double Val(const QString& text) {
    // The longest prefix of sign, digits, one point and an exponent that reads as a number.
    QString digits;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
            ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        digits += text[i++];
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // isDigit also accepts the digits of other scripts; the test against 128 keeps to 0 to 9.
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c == QLatin1Char('.') && !point)
            point = true, digits += c;
        else
            break;
    }
    // The exponent is added only once a digit follows it: "5e+" stays "5" and gives 5, where the
    // full text would fail to convert and give 0.
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        QString exponent = QStringLiteral("e");
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            exponent += text[j++];
        const qsizetype firstDigit = j;
        while (j < text.size() && text[j].isDigit() && text[j].unicode() < 128)
            exponent += text[j++];
        if (j > firstDigit)
            digits += exponent;
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? value : 0.0;
}
