#pragma once

// The application log's folder and daily files, readable by their owner
// alone: the log holds what callers said, their names and numbers. A folder or
// file of the user's own that an earlier run left open to others is closed to
// them too; one of another owner (a folder shared by an administrator) keeps
// its mode, as does anything that is no plain folder or file.
//
// Thread: any.

#include <QIODevice>
#include <QString>

class QFile;

// Makes the folder (owner only) when it does not exist; true when it exists after.
bool ensurePrivateLogFolder(const QString& path);

// Opens the file with `mode`, made for its owner alone when the opening creates it.
bool openPrivateLogFile(QFile& file, QIODevice::OpenMode mode);
