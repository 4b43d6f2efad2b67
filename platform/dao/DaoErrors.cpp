/*
 * Turns failures into the numbered runtime errors that the rest of the layer raises. A failed
 * statement enters through raiseSqlError, which maps the driver's native code to an engine number;
 * checks made in C++ code enter through raiseDaoError with a number of their own. Both paths meet
 * in errorDescription, which picks the message and fills in the subject, and the result goes to
 * forms::raiseError.
 */
#include "platform/dao/DaoErrors.h"

#include "platform/forms/RuntimeError.h"

#include <QSqlError>

namespace dao {

namespace {

// SQLite's primary result codes (the low byte of an extended code).
enum SqliteCode {
    SqliteBusy = 5,
    SqliteLocked = 6,
    SqliteReadOnly = 8,
    SqliteIoError = 10,
    SqliteCorrupt = 11,
    SqliteFull = 13,
    SqliteCantOpen = 14,
    SqliteConstraint = 19,
    SqliteNotADatabase = 26,
};

std::int32_t engineNumberOf(const QSqlError& error)
{
    // An error without a numeric native code, such as an empty one, cannot be sorted further and
    // is reported as a disk error.
    bool ok = false;
    const int native = error.nativeErrorCode().toInt(&ok);
    if (!ok)
        return errors::DiskError;
    // Keeping the low byte lets one case serve a whole family of extended codes: 275, a failed
    // CHECK, is 256 + 19 and so lands on SqliteConstraint.
    switch (native & 0xFF) {
    // Connection sets a busy timeout of 15000 ms, so a busy file normally gets here only after
    // that wait has run out.
    case SqliteBusy:
    case SqliteLocked:
        return errors::Locked;
    case SqliteReadOnly:
        return errors::ReadOnly;
    // The same number that Connection::checkIsDatabase raises when the quick check answers
    // something other than "ok", so callers see one error for damage however it was found.
    case SqliteCorrupt:
        return errors::DamagedDatabase;
    case SqliteCantOpen:
        return errors::CannotOpenFile;
    case SqliteConstraint:
        // The only constraints the layer declares are the field sizes.
        return errors::FieldTooSmall;
    // SQLite reports this when the header it reads is not its own, which is how a foreign file
    // passed to Connection::open is told from a damaged one.
    case SqliteNotADatabase:
        return errors::UnrecognizedFormat;
    case SqliteIoError:
    case SqliteFull:
    default:
        return errors::DiskError;
    }
}

} // namespace

// subject is the file, table or other name that the message quotes; messages without a %1 ignore
// it. A new number needs a case here, or its text comes from forms::standardDescription, which is
// not given the subject.
QString errorDescription(std::int32_t number, const QString& subject)
{
    QString text;
    switch (number) {
    case errors::InvalidArgument:
        text = QStringLiteral("Invalid argument.");
        break;
    case errors::TableAlreadyExists:
        text = QStringLiteral("Table '%1' already exists.");
        break;
    case errors::ObjectNotFound:
        text = QStringLiteral("The database engine could not find the object '%1'. Make sure the "
                              "object exists and that you spell its name and the path name "
                              "correctly.");
        break;
    case errors::UpdateWithoutAddNewOrEdit:
        text = QStringLiteral("Update or CancelUpdate without AddNew or Edit.");
        break;
    case errors::NoCurrentRecord:
        text = QStringLiteral("No current record.");
        break;
    case errors::FileNotFound:
        text = QStringLiteral("Could not find file '%1'.");
        break;
    case errors::ReadOnly:
        text = QStringLiteral("Cannot update. Database or object is read-only.");
        break;
    case errors::DiskError:
        text = QStringLiteral("Disk or network error.");
        break;
    case errors::InvalidPath:
        text = QStringLiteral("'%1' isn't a valid path. Make sure that the path name is spelled "
                              "correctly and that the folder exists.");
        break;
    case errors::DamagedDatabase:
        text = QStringLiteral("Cannot open database '%1'. It may not be a database that your "
                              "application recognizes, or the file may be corrupt.");
        break;
    case errors::CannotOpenFile:
        text = QStringLiteral("The database engine cannot open the file '%1'. It is already "
                              "opened exclusively by another user, or you need permission to "
                              "view its data.");
        break;
    case errors::InvalidName:
        text = QStringLiteral("'%1' isn't a valid name. Make sure that it does not include "
                              "invalid characters or punctuation and that it is not too long.");
        break;
    case errors::FieldTooSmall:
        text = QStringLiteral("The field is too small to accept the amount of data you attempted "
                              "to add. Try inserting or pasting less data.");
        break;
    case errors::RecordDeleted:
        text = QStringLiteral("Record is deleted.");
        break;
    case errors::FieldDefinedTwice:
        text = QStringLiteral("Cannot define field more than once.");
        break;
    case errors::DatabaseExists:
        text = QStringLiteral("Database already exists.");
        break;
    case errors::Locked:
        text = QStringLiteral("Could not update; currently locked.");
        break;
    case errors::NoFieldDefined:
        text = QStringLiteral("No field defined--cannot append TableDef or Index.");
        break;
    case errors::ItemNotFound:
        text = QStringLiteral("Item not found in this collection.");
        break;
    case errors::UnrecognizedFormat:
        text = QStringLiteral("Unrecognized database format '%1'.");
        break;
    case errors::ObjectInvalid:
        text = QStringLiteral("Object invalid or no longer set.");
        break;
    default:
        return forms::standardDescription(number);
    }
    // The test is needed because raiseSqlError passes the path with every number, and QString::arg
    // warns when a text has no place for it. A missing "a.db" reads "Could not find file 'a.db'.",
    // while the message for a lock stays as it is.
    return text.contains(QLatin1String("%1")) ? text.arg(subject) : text;
}

// Must not return: callers such as Connection::open and DBEngine::workspaces have no return after
// it and would carry on with the bad file or index.
void raiseDaoError(std::int32_t number, const QString& subject)
{
    forms::raiseError(number, errorDescription(number, subject));
}

// path fills the subject, so a message can name the database file but not the table or statement
// that failed.
void raiseSqlError(const QSqlError& error, const QString& path)
{
    raiseDaoError(engineNumberOf(error), path);
}

} // namespace dao
