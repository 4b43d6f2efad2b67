#include "desk/logging/PrivateLogFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool ensurePrivateLogFolder(const QString& path) {
    const QFileInfo folder(path);
    if (folder.exists())
        return folder.isDir();
    // Another desk in the same folder may make it at the same moment.
    return QDir().mkdir(path,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) ||
           QFileInfo(path).isDir();
}

bool openPrivateLogFile(QFile& file, QIODevice::OpenMode mode) {
    return file.open(mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
