/*
 * Opens connections, wraps each in a Database and remembers it weakly, so that close() can reach
 * those still in use without keeping the others alive.
 */
#include "platform/dao/Workspace.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"

#include <algorithm>

namespace dao {

Workspace::~Workspace() = default;

std::shared_ptr<Database> Workspace::createDatabase(const QString& path, const QString& locale)
{
    (void)locale;
    return track(Connection::create(path));
}

std::shared_ptr<Database> Workspace::openDatabase(const QString& path)
{
    return track(Connection::open(path));
}

std::shared_ptr<Database> Workspace::track(std::shared_ptr<Connection> connection)
{
    // Entries whose connection is gone are dropped on each open, so the list does not grow over a
    // long session.
    std::erase_if(m_connections, [](const std::weak_ptr<Connection>& c) { return c.expired(); });
    m_connections.push_back(connection);
    return std::make_shared<Database>(std::move(connection));
}

void Workspace::close()
{
    for (const std::weak_ptr<Connection>& held : m_connections) {
        // Holders keep their Database objects, but these share the connection closed here and so
        // report isOpen() as false.
        if (const std::shared_ptr<Connection> connection = held.lock())
            connection->close();
    }
    m_connections.clear();
}

} // namespace dao
