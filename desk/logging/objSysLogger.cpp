/*
 * Holds the logger and its desk binding in one function-local state, so a binding made before the
 * logger, or kept across a release, reaches the next logger made.
 */
#include "desk/logging/objSysLogger.h"

#include <QCoreApplication>

namespace {

struct SysLoggerModule {
    std::unique_ptr<clsSysLogger> logger;
    SysLoggerDesk desk;
    bool postRoutineAdded = false;
};

SysLoggerModule& module() {
    static SysLoggerModule state;
    return state;
}

} // namespace

clsSysLogger& objSysLogger() {
    auto& m = module();
    if (!m.logger) {
        m.logger = std::make_unique<clsSysLogger>(m.desk);
        // Its sockets and file must go while Qt still runs.
        if (!m.postRoutineAdded && QCoreApplication::instance()) {
            // Qt runs this as the application object is destroyed; the flag keeps a logger remade
            // after a release from adding it twice.
            qAddPostRoutine(releaseSysLogger);
            m.postRoutineAdded = true;
        }
    }
    return *m.logger;
}

bool sysLoggerExists() {
    return module().logger != nullptr;
}

void bindSysLoggerDesk(SysLoggerDesk desk) {
    auto& m = module();
    m.desk = desk;
    if (m.logger)
        m.logger->setDesk(desk);
}

void releaseSysLogger() {
    module().logger.reset();
}
