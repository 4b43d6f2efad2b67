#pragma once

// The two optional settings files of the application log, read when the logger
// is made and written back only on request: ScoraLogSettings.xml overrides rows
// of the log-type table, ScoraLogGroups.xml gives the log groups and the client
// objects.
//
// Readers take the file's bytes in the ANSI code page, whatever its XML
// declaration says. A missing file or one that does not parse changes nothing;
// an item that cannot be converted is skipped and the next one read. Element
// names compare without regard to case, except Client. Writers replace the
// file as a whole (a failed write leaves the old file in place).
//
// Thread: the GUI thread.

#include "desk/logging/LogTypes.h"

#include <QString>

#include <vector>

inline const QString LogSettingsFileName = QStringLiteral("ScoraLogSettings.xml");
inline const QString LogGroupsFileName = QStringLiteral("ScoraLogGroups.xml");

// The file in the desk's working folder: appFolder followed by the name, or
// the current folder while appFolder is blank.
QString logSettingsFilePath(const QString& appFolder, const QString& fileName);

void readLogSettingsFile(const QString& path, LogTypeTable& table);
void readLogGroupsFile(const QString& path, std::vector<clsSysLogGroup>& groups,
                       std::vector<clsSysLogClientApp>& clients);

void writeLogSettingsFile(const QString& path, const LogTypeTable& table);
void writeLogGroupsFile(const QString& path, const std::vector<clsSysLogGroup>& groups,
                        const std::vector<clsSysLogClientApp>& clients);
