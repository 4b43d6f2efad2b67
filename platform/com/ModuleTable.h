#pragma once

// ModuleTable: the in-process server modules loaded in this process, one entry per
// module however many paths name it, each kept until CoFreeUnusedLibraries finds
// that its DllCanUnloadNow answers S_OK.
//
// Lifetime: the whole process; modules still loaded at exit stay loaded.
// Thread: any; one lock serialises loading, class-object requests and unloading,
// so a module is never unloaded between its loading and the use of its factory.
//
// Internal to platform/com.

#include "platform/com/InprocModule.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace com {

class ModuleTable {
public:
    static ModuleTable& instance();

    // DllGetClassObject of the module at path, loading it first when needed.
    HRESULT getClassObject(const std::string& path, REFCLSID clsid, REFIID riid, void** object);
    void freeUnused();

private:
    ModuleTable() = default;

    std::mutex m_mutex;
    std::vector<std::unique_ptr<InprocModule>> m_modules;
};

} // namespace com
