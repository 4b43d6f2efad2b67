/*
 * Builds the QFont that draws a StdFont. toQFont takes the family from substituteFamily, which
 * goes through an ordered candidate list and settles on the first installed face, then sets size,
 * weight and styles on it. Both the installed families and each name's result are kept for the
 * life of the process, so a font installed later goes unnoticed.
 */
#include "platform/forms/StdFont.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace forms {

namespace {

// Faces tried in order for a name; the first installed one wins.
QStringList candidatesFor(const QString& name)
{
    const QString key = name.toLower();
    if (key == QLatin1String("times new roman"))
        return {name, QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                QStringLiteral("DejaVu Serif Condensed"), QStringLiteral("DejaVu Serif")};
    if (key == QLatin1String("arial black"))
        return {name, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                QStringLiteral("DejaVu Sans")};
    if (key == QLatin1String("arial") || key == QLatin1String("ms sans serif"))
        return {name, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")};
    return {name};
}

bool isInstalled(const QString& family)
{
    // QFontDatabase::hasFamily also matches aliases; an exact family is wanted here.
    static const QStringList families = QFontDatabase::families();
    return families.contains(family, Qt::CaseInsensitive);
}

} // namespace

QString substituteFamily(const QString& name)
{
    // Keyed by the name as spelled, so "Arial" and "arial" take two entries. There is no lock:
    // calls must not overlap between threads.
    static QHash<QString, QString> resolved;
    const auto found = resolved.constFind(name);
    if (found != resolved.constEnd())
        return *found;
    // With no candidate installed the name itself stays, and Qt picks its own match.
    QString family = name;
    for (const QString& candidate : candidatesFor(name)) {
        if (isInstalled(candidate)) {
            family = candidate;
            break;
        }
    }
    resolved.insert(name, family);
    return family;
}

QFont toQFont(const StdFont& font)
{
    QFont qfont(substituteFamily(font.name));
    if (font.size > 0)
        qfont.setPointSizeF(font.size);
    // Tests the name asked for, not the substitute, so Liberation Sans standing in for Arial Black
    // is still drawn black, whatever bold says.
    const bool black = font.name.compare(QLatin1String("Arial Black"), Qt::CaseInsensitive) == 0;
    qfont.setWeight(black ? QFont::Black : (font.bold ? QFont::Bold : QFont::Normal));
    qfont.setItalic(font.italic);
    qfont.setStrikeOut(font.strikethrough);
    qfont.setUnderline(font.underline);
    return qfont;
}

} // namespace forms
