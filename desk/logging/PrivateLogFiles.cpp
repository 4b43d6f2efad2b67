#include "desk/logging/PrivateLogFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr QFileDevice::Permissions OthersPermissions =
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
constexpr QFileDevice::Permissions OwnerPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Only the owner can change the mode, so a path of someone else's is left as
// it is without asking who owns it. Failures are not reported: the log
// works on, as it did before.
void closeToOthers(const QFileInfo& entry) {
    if (entry.isSymLink() || !(entry.isFile() || entry.isDir()))
        return;
    const QFileDevice::Permissions mode = entry.permissions();
    if ((mode & OthersPermissions) == 0)
        return;
    QFile::setPermissions(entry.absoluteFilePath(), mode & OwnerPermissions);
}

} // namespace

bool ensurePrivateLogFolder(const QString& path) {
    const QFileInfo folder(path);
    if (!folder.exists())
        return QDir().mkdir(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner);
    closeToOthers(folder);
    return folder.isDir();
}

bool openPrivateLogFile(QFile& file, QIODevice::OpenMode mode) {
    if (!file.open(mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    closeToOthers(QFileInfo(file.fileName()));
    return true;
}
