#include "platform/forms/MessagePump.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/Workspace.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <cstdio>
#include <cstdlib>

namespace forms {

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void waitUntil(const std::function<bool()>& condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void ExitProcess(int exitCode)
{
    // The rows are in the database files already; closing them takes away
    // what lies beside them while they are open, so each is one file again.
    dao::DBEngine::workspaces(0).close();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace forms
