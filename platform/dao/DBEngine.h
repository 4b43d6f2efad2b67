#pragma once

// The database engine: the entry to the workspaces, as the desk reaches it
// ("DBEngine.Workspaces(0)"). Only the default workspace, index 0, exists.

namespace dao {

class Workspace;

// The filter of the file dialogs that choose a database file: the desk's
// files are SQLite databases, where the original offered its own format.
inline constexpr const char* DatabaseFileFilter =
    "All Files (*.*)|*.*|SQLite Database Files (*.db)|*.db|";

class DBEngine {
public:
    // 3265 for any index but 0. The default workspace of the calling thread.
    static Workspace& workspaces(int index);
};

} // namespace dao
