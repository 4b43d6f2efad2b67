#pragma once

// One open SQLite file: the Qt SQL connection behind a Database and the
// recordsets opened from it. Closing it (or the last owner letting it go)
// ends the connection; a recordset or database used after that raises 3420.
//
// Every statement runs in autocommit: a row written is in the file itself
// when the call returns (rollback journal, emptied at each commit; the
// journal and the file synchronised at each commit), so a copy of the file
// alone holds every row, and a process killed right after loses none. A file
// left in write-ahead-log mode by an earlier build is switched back when it
// is opened, its logged rows folded in. A closed database is one file: the
// connection that closes deletes the empty journal. Another process writing
// at the same moment makes a statement wait for the file's lock (busy
// timeout) rather than fail, so two desks appending to one caller log lose
// no row.
//
// Thread: the thread that opened it, only.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <memory>

namespace dao {

class Connection {
public:
    // Opens an existing database file: 3024 when it is missing, 3343 when it
    // is no database, 3049 when it is damaged, 3051 when it cannot be opened.
    static std::shared_ptr<Connection> open(const QString& path);
    // Makes a new, empty database file: 3204 over an existing file, 3044 when
    // its folder does not exist.
    static std::shared_ptr<Connection> create(const QString& path);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& path() const { return m_path; }
    bool isOpen() const { return m_open; }
    void close();

    // Runs one statement with its bound values; raises the engine's error on
    // failure (3420 once closed). Callers read the rows and let the query go
    // at once: an unfinished read would hold the file's lock.
    QSqlQuery run(const QString& sql, const QVariantList& values = {}) const;
    // The first column of the first row, or an invalid value when there is none.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;

private:
    Connection(QString path, QString connectionName);
    void openConnection();
    void checkIsDatabase() const;
    void useRollbackJournal() const;
    void leaveNoJournal() const;

    QString m_path;
    QString m_connectionName;
    bool m_open = false;
};

} // namespace dao
