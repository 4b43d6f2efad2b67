#include "platform/dao/Connection.h"

#include "platform/dao/DaoErrors.h"

#include "platform/forms/RuntimeError.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

#include <atomic>

namespace dao {

namespace {

// How long a statement waits for another process's lock on the file.
constexpr int BusyTimeoutMs = 15000;
// Marks the files this layer creates ("CWDB").
constexpr int ApplicationId = 0x43574442;

QString nextConnectionName()
{
    static std::atomic<int> s_next{0};
    return QStringLiteral("callwright-dao-%1").arg(s_next.fetch_add(1));
}

} // namespace

Connection::Connection(QString path, QString connectionName)
    : m_path(std::move(path))
    , m_connectionName(std::move(connectionName))
{
}

Connection::~Connection()
{
    close();
}

std::shared_ptr<Connection> Connection::open(const QString& path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        raiseDaoError(errors::FileNotFound, path);
    if (!file.isFile() || !file.isReadable())
        raiseDaoError(errors::CannotOpenFile, path);
    // SQLite would take an empty file for a new database and write into it.
    if (file.size() == 0)
        raiseDaoError(errors::UnrecognizedFormat, path);
    std::shared_ptr<Connection> connection(new Connection(path, nextConnectionName()));
    connection->openConnection();
    connection->checkIsDatabase();
    connection->useWriteAheadLog();
    return connection;
}

std::shared_ptr<Connection> Connection::create(const QString& path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || file.isDir())
        raiseDaoError(errors::InvalidPath, path);
    if (file.exists())
        raiseDaoError(errors::DatabaseExists, path);
    if (!file.absoluteDir().exists())
        raiseDaoError(errors::InvalidPath, path);
    std::shared_ptr<Connection> connection(new Connection(path, nextConnectionName()));
    connection->openConnection();
    // Writing the header puts the file on disk, so that it opens as a
    // database even before its first table.
    connection->run(QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId));
    connection->useWriteAheadLog();
    return connection;
}

void Connection::openConnection()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        raiseSqlError(error, m_path);
    }
    m_open = true;
    // Each commit reaches the disk before the call returns.
    run(QStringLiteral("PRAGMA synchronous = FULL"));
}

// A commit is then one synchronised append to the log, where the rollback
// journal made and deleted a file and synchronised four times. The mode stays
// with the file; the last connection to close folds the log back into it.
void Connection::useWriteAheadLog() const
{
    try {
        scalar(QStringLiteral("PRAGMA journal_mode = WAL"));
    } catch (const forms::RuntimeError&) {
        // Deliberately quiet: a file that cannot change its mode (another
        // process holds it past the busy time-out, a medium that cannot hold
        // the log's shared memory) keeps the rollback journal, as safe and
        // only slower.
    }
}

void Connection::checkIsDatabase() const
{
    // The first read of the header tells a foreign file; the quick check
    // walks every page, so a damaged file is refused here and not halfway
    // through a later write.
    if (scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok"))
        raiseDaoError(errors::DamagedDatabase, m_path);
}

void Connection::close()
{
    if (!m_open)
        return;
    m_open = false;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlQuery Connection::run(const QString& sql, const QVariantList& values) const
{
    if (!m_open)
        raiseDaoError(errors::ObjectInvalid);
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        raiseSqlError(query.lastError(), m_path);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        raiseSqlError(query.lastError(), m_path);
    return query;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& values) const
{
    QSqlQuery query = run(sql, values);
    if (!query.next()) {
        if (query.lastError().isValid())
            raiseSqlError(query.lastError(), m_path);
        return {};
    }
    QVariant value = query.value(0);
    query.finish();
    return value;
}

} // namespace dao
