// dao_log_writer <file> <desk> <rows> [stay|end]: appends rows to the caller
// log as a desk closing calls does, one AddNew/Update each; the caller name is
// "<desk>-<n>". Exit code 0 when every row was written. With "stay" it then
// prints "written" and waits, the file still open, to be killed; with "end"
// it ends as the desk program ends, at once, the file still open.

#include "tests/platform/dao/DaoTestSupport.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/forms/MessagePump.h"
#include "platform/forms/RuntimeError.h"

#include <QString>

#include <cstdio>
#include <cstring>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5)
        return 2;
    const char* const then = argc == 5 ? argv[4] : "";
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString desk = QString::fromLocal8Bit(argv[2]);
    const int rows = QString::fromLocal8Bit(argv[3]).toInt();
    try {
        const auto db = dao::DBEngine::workspaces(0).openDatabase(path);
        dao::testing::appendCallerRows(*db, desk, rows);
        if (std::strcmp(then, "end") == 0)
            forms::ExitProcess(0);
        if (std::strcmp(then, "stay") == 0) {
            std::puts("written");
            std::fflush(stdout);
            for (;;)
                ::pause();
        }
    } catch (const forms::RuntimeError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
