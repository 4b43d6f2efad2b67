#pragma once

// A workspace: where databases are created and opened. Closing it closes
// every database it opened, and their recordsets; the workspace itself stays
// usable, as the engine's default workspace does.
//
// Thread: one thread (each thread has its own default workspace, because a
// connection belongs to the thread that opened it).

#include <QString>

#include <memory>
#include <vector>

namespace dao {

class Connection;
class Database;

// The locale text the desk passes when it creates a database. SQLite keeps
// every text as Unicode and sorts by code point, so the text is accepted and
// has no further effect.
inline constexpr const char* dbLangGeneral = ";LANGID=0x0409;CP=1252;COUNTRY=0";

class Workspace {
public:
    Workspace() = default;
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // A new database file, open: 3204 when the file exists (it is left
    // untouched), 3044 when its folder does not.
    std::shared_ptr<Database> createDatabase(const QString& path, const QString& locale = {});
    // An existing database file, opened shared for reading and writing: 3024
    // when it does not exist, 3343 when it is no database, 3049 when it is
    // damaged.
    std::shared_ptr<Database> openDatabase(const QString& path);
    void close();

private:
    std::shared_ptr<Database> track(std::shared_ptr<Connection> connection);

    std::vector<std::weak_ptr<Connection>> m_connections;
};

} // namespace dao
