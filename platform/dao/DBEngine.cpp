/*
 * Gives each calling thread its own default Workspace, made on first use and destroyed when the
 * thread ends.
 */
#include "platform/dao/DBEngine.h"

#include "platform/dao/DaoErrors.h"
#include "platform/dao/Workspace.h"

namespace dao {

Workspace& DBEngine::workspaces(int index)
{
    if (index != 0)
        raiseDaoError(errors::ItemNotFound);
    thread_local Workspace s_default;
    return s_default;
}

} // namespace dao
