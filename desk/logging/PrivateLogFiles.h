#pragma once

// The application log's folder and daily files: what the desk makes is
// readable by its owner alone, as the log holds what callers said, their
// names and numbers. A folder or file that exists already keeps the mode it
// has: an administrator may have opened the folder to a group that reads the
// logs, and every start would otherwise take that away again.
//
// Thread: any.

#include <QIODevice>
#include <QString>

class QFile;

// Makes the folder (owner only) when it does not exist; true when it exists after.
bool ensurePrivateLogFolder(const QString& path);

// Opens the file with `mode`, made for its owner alone when the opening creates it.
bool openPrivateLogFile(QFile& file, QIODevice::OpenMode mode);
