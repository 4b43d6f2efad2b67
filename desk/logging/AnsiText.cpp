/*
 * Converts between Qt's UTF-16 strings and ANSI bytes, leaving the conversion itself to the
 * platform layer and taking a short cut for ASCII text.
 */
#include "desk/logging/AnsiText.h"

#include "platform/win32/CodePage.h"

#include <QStringView>

QByteArray toAnsi(const QString& text) {
    // Most log texts are plain ASCII, which is the same in Windows-1252.
    if (QtPrivate::isAscii(QStringView(text)))
        return text.toLatin1();
    // QChar and char16_t are both 16 bits wide, so the string's buffer is passed on as it is.
    const std::string ansi = win32::wideToAnsi(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
    return QByteArray(ansi.data(), static_cast<qsizetype>(ansi.size()));
}

QString fromAnsi(const QByteArray& bytes) {
    const std::u16string wide =
        win32::ansiToWide(std::string_view(bytes.constData(), bytes.size()));
    return QString(reinterpret_cast<const QChar*>(wide.data()),
                   static_cast<qsizetype>(wide.size()));
}
