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
    connection->useRollbackJournal();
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
    connection->useRollbackJournal();
    // Writing the header puts the file on disk, so that it opens as a
    // database even before its first table.
    connection->run(QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId));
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
    // Each commit waits for the disk twice: for the journal before the file
    // is changed, and for the file before the journal is emptied. The file is
    // then whole after any end, a process killed right after a commit loses
    // nothing of it, and a power failure at worst undoes the commits of its
    // last few seconds. Full synchronisation would also wait for the emptied
    // journal, twice the waits for each row.
    run(QStringLiteral("PRAGMA synchronous = NORMAL"));
}

// The journal is emptied at each commit, not made and deleted: a row costs
// the file system no directory change. A file that an earlier build left in
// write-ahead-log mode is switched back here, which folds the log's rows into
// the file and removes the log and its shared memory.
void Connection::useRollbackJournal() const
{
    try {
        scalar(QStringLiteral("PRAGMA journal_mode = TRUNCATE"));
    } catch (const forms::RuntimeError&) {
        // Deliberately quiet: while another program still has a logged file
        // open, it cannot be switched back; this connection then works in
        // the log's mode, as safely, and the next opening tries again.
    }
}

// The empty journal stays beside the file while connections use it; the one
// that leaves deletes it (and folds back a log still there when it is the
// last), so that a closed database is one file.
void Connection::leaveNoJournal() const
{
    try {
        scalar(QStringLiteral("PRAGMA journal_mode = DELETE"));
    } catch (const forms::RuntimeError&) {
        // Deliberately quiet: a journal left behind is empty and harmless,
        // and another connection still writing keeps its own.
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
    leaveNoJournal();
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
