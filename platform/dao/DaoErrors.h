#pragma once

// The database engine's error numbers and texts, raised as the desk's
// run-time error (forms::RuntimeError) so that a desk handler traps a
// database error as it traps any other and reads its number.
//
// SQLite's own failures are translated to the engine's numbers: a file that is
// no database, a damaged file, a locked or read-only file each get the number
// the desk would have seen from its original engine.

#include <QString>

#include <cstdint>

class QSqlError;

namespace dao {

namespace errors {
inline constexpr std::int32_t InvalidArgument = 3001;
inline constexpr std::int32_t TableAlreadyExists = 3010;
inline constexpr std::int32_t ObjectNotFound = 3011;
inline constexpr std::int32_t UpdateWithoutAddNewOrEdit = 3020;
inline constexpr std::int32_t NoCurrentRecord = 3021;
inline constexpr std::int32_t FileNotFound = 3024;
inline constexpr std::int32_t ReadOnly = 3027;
inline constexpr std::int32_t DiskError = 3043;
inline constexpr std::int32_t InvalidPath = 3044;
inline constexpr std::int32_t DamagedDatabase = 3049;
inline constexpr std::int32_t CannotOpenFile = 3051;
inline constexpr std::int32_t InvalidName = 3125;
inline constexpr std::int32_t FieldTooSmall = 3163;
inline constexpr std::int32_t RecordDeleted = 3167;
inline constexpr std::int32_t FieldDefinedTwice = 3191;
inline constexpr std::int32_t DatabaseExists = 3204;
inline constexpr std::int32_t Locked = 3218;
inline constexpr std::int32_t NoFieldDefined = 3264;
inline constexpr std::int32_t ItemNotFound = 3265;
inline constexpr std::int32_t UnrecognizedFormat = 3343;
inline constexpr std::int32_t ObjectInvalid = 3420;
} // namespace errors

// The engine's text for a number; %1 in it stands for `subject` (a file, a
// table or a name).
QString errorDescription(std::int32_t number, const QString& subject = {});

// Throws forms::RuntimeError with the number and the engine's text.
[[noreturn]] void raiseDaoError(std::int32_t number, const QString& subject = {});

// Throws the engine's error for a failed SQLite call; `path` names the file.
[[noreturn]] void raiseSqlError(const QSqlError& error, const QString& path);

} // namespace dao
