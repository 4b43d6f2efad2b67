// The module's start and end. What the entry point of an in-process server
// does when the library is attached to a process and detached from it happens
// here when libLinkbox2a.so is loaded and unloaded: the trace log is set up
// from the registry and the start-up banner written, and "Terminate!" traced
// at the end.

#include "linkctl/trace/TraceLogToFile.h"
#include "linkctl/trace/TraceOptions.h"

#include "platform/win32/ModulePath.h"
#include "platform/win32/WinTypes.h"

#include <string>

namespace {

using linkctl::TraceLogToFile;

constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;

void processAttach(const void* module) {
    TraceLogToFile& log = TraceLogToFile::Instance();
    linkctl::applyTraceOptions(log);
    const std::string path = win32::modulePath(module).string();
    linkctl::traceStartBanner(log, path.c_str());
}

void processDetach() {
    TraceLogToFile::Instance().Print("Terminate!\n");
}

bool DllMain(const void* module, DWORD reason, void* /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH)
        processAttach(module);
    else if (reason == DLL_PROCESS_DETACH)
        processDetach();
    return true;
}

// The detach runs from a static object made at the end of the attach, not
// from a destructor function: statics go in the reverse order of their
// making, so "Terminate!" is traced while the trace log (made during the
// attach) still exists, at dlclose and at process exit alike.
struct ModuleDetach {
    ~ModuleDetach() { DllMain(moduleAddress(), DLL_PROCESS_DETACH, nullptr); }
    static const void* moduleAddress() { return reinterpret_cast<const void*>(&DllMain); }
};

__attribute__((constructor)) void moduleLoaded() {
    DllMain(ModuleDetach::moduleAddress(), DLL_PROCESS_ATTACH, nullptr);
    static ModuleDetach detach;
}

} // namespace
