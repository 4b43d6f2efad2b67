/*
 * Reads image files into Picture values and finds files whose names were written with backslashes
 * or in another case. LoadPicture resolves the path, checks that it names a file and then decodes
 * it. The Picture keeps the resolved path, while the error for a missing file shows the path as
 * given.
 */
#include "platform/forms/Picture.h"

#include "platform/forms/RuntimeError.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStringList>

namespace forms {

Picture Picture::fromPixmap(QPixmap pixmap, QString path)
{
    Picture picture;
    picture.m_pixmap = std::move(pixmap);
    picture.m_path = std::move(path);
    return picture;
}

QString resolvePath(const QString& path)
{
    QString unixPath = path;
    unixPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (unixPath.isEmpty() || QFileInfo::exists(unixPath))
        return unixPath;
    const bool absolute = unixPath.startsWith(QLatin1Char('/'));
    const QStringList parts = unixPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString resolved = absolute ? QStringLiteral("/") : QString();
    // Goes down one part at a time. For Img/LOGO.bmp with img/logo.bmp on disk, the listing of the
    // current directory turns Img into img, then that of img gives img/logo.bmp. A part without a
    // match stays as written, so the result may name no file. If several entries differ only in
    // case, the first one listed wins.
    for (const QString& part : parts) {
        const QString base = resolved.isEmpty() ? QStringLiteral(".") : resolved;
        QString next = resolved.isEmpty() || resolved.endsWith(QLatin1Char('/'))
                           ? resolved + part
                           : resolved + QLatin1Char('/') + part;
        if (!QFileInfo::exists(next)) {
            const QStringList entries = QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    next = resolved.isEmpty() || resolved.endsWith(QLatin1Char('/'))
                               ? resolved + entry
                               : resolved + QLatin1Char('/') + entry;
                    break;
                }
            }
        }
        resolved = next;
    }
    return resolved;
}

Picture LoadPicture(const QString& path)
{
    if (path.isEmpty())
        return Picture();
    const QString file = resolvePath(path);
    const QFileInfo info(file);
    if (!info.exists() || !info.isFile())
        raiseError(errors::FileNotFound, QStringLiteral("File not found: %1").arg(path));
    QImageReader reader(file);
    // The content decides the format, so a JPEG named .bmp still loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        raiseError(errors::InvalidPicture);
    return Picture::fromPixmap(QPixmap::fromImage(image), file);
}

} // namespace forms
