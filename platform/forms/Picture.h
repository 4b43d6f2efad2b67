#pragma once

// A picture loaded from a BMP, JPEG or GIF file. Nothing is cached: every
// LoadPicture reads its file again, so a changed file shows at the next load.

#include <QPixmap>
#include <QString>

namespace forms {

class Picture {
public:
    Picture() = default;
    bool isEmpty() const { return m_pixmap.isNull(); }
    const QPixmap& pixmap() const { return m_pixmap; }
    const QString& path() const { return m_path; }

    static Picture fromPixmap(QPixmap pixmap, QString path = {});

private:
    QPixmap m_pixmap;
    QString m_path;
};

// Loads a picture. An empty path gives the empty picture. The path may be
// written with backslashes; a name not found as written is looked up without
// regard to case. A missing file raises error 53, a file that is no picture
// error 481.
Picture LoadPicture(const QString& path);

// The path as it is on this system: backslashes made slashes, and each part
// matched without regard to case when it does not exist as written.
QString resolvePath(const QString& path);

} // namespace forms
