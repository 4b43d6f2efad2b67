#include "desk/appearance/StyleKey.h"

#include "desk/session/SettingsStore.h"

#include "platform/forms/Color.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

const QString FontNameValue = QStringLiteral("FontName");

std::int32_t asFlag(bool value) {
    return value ? -1 : 0;
}

} // namespace

QString LineStyleKey(std::int32_t line) {
    return SettingsStore + QStringLiteral("Color\\Line") + QString::number(line);
}

QString LineButtonStyleKey() {
    return SettingsStore + QStringLiteral("Color\\Line Button");
}

QString ChatStyleKey() {
    return SettingsStore + QStringLiteral("Color\\Chat");
}

StyleKey ReadStyleKey(HKEY root, const QString& key) {
    StyleKey style;
    style.FontName = RegGetString(root, key, FontNameValue, {});
    style.FontSize = RegGetString(root, key, QStringLiteral("FontSize"), {});
    style.FontBold = RegGetDword(root, key, QStringLiteral("FontBold"), 0) != 0;
    style.FontItalic = RegGetDword(root, key, QStringLiteral("FontItalic"), 0) != 0;
    // A colour that was never stored is the design's black on white, not
    // black on black (the chat boxes of a desk whose chat style was never saved).
    style.ForeColor = RegGetDword(root, key, QStringLiteral("FontColor"), forms::RGB(0, 0, 0));
    style.BackColor =
        RegGetDword(root, key, QStringLiteral("BackColor"), forms::RGB(255, 255, 255));
    return style;
}

QString ReadStyleFontName(HKEY root, const QString& key) {
    return RegGetString(root, key, FontNameValue, {});
}

void WriteStyleKey(HKEY root, const QString& key, const StyleKey& style) {
    RegSaveString(root, key, FontNameValue, style.FontName);
    RegSaveString(root, key, QStringLiteral("FontSize"), style.FontSize);
    RegSaveDword(root, key, QStringLiteral("FontBold"), asFlag(style.FontBold));
    RegSaveDword(root, key, QStringLiteral("FontItalic"), asFlag(style.FontItalic));
    RegSaveDword(root, key, QStringLiteral("FontColor"), style.ForeColor);
    RegSaveDword(root, key, QStringLiteral("BackColor"), style.BackColor);
}

float FontSizeFromText(const QString& text) {
    // Earlier desks wrote the size in the user's number format, so "9,75" is as
    // good as "9.75"; neither has thousands separators at font sizes.
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double size = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(size))
        return DefaultStyleFontSize;
    return static_cast<float>(std::clamp(size, double{SmallestFontSize}, double{LargestFontSize}));
}

QString FontSizeText(float size) {
    // Seven digits are all a single-precision size holds.
    return QString::number(static_cast<double>(size), 'g', 7);
}
