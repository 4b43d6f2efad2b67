#include "platform/com/ModuleTable.h"

#include "platform/win32/WinError.h"

#include <algorithm>

namespace com {
namespace {

constexpr LONG kErrorModNotFound = 126;

} // namespace

ModuleTable& ModuleTable::instance() {
    // Never destroyed: a module must not be unloaded under objects or threads of
    // its own that are still there when the process exits.
    static ModuleTable* const table = new ModuleTable;
    return *table;
}

HRESULT ModuleTable::getClassObject(const std::string& path, REFCLSID clsid, REFIID riid,
                                    void** object) {
    std::lock_guard guard(m_mutex);
    std::unique_ptr<InprocModule> opened = InprocModule::open(path, nullptr);
    if (!opened)
        return HRESULT_FROM_WIN32(kErrorModNotFound);
    auto known = std::find_if(m_modules.begin(), m_modules.end(), [&](const auto& module) {
        return module->handle() == opened->handle();
    });
    InprocModule* module = nullptr;
    if (known != m_modules.end()) {
        module = known->get();
        opened.reset(); // the loader counted the second dlopen; this undoes it
    } else {
        module = opened.get();
    }

    const auto getClassObject =
        reinterpret_cast<DllGetClassObjectFunction>(module->entryPoint(kDllGetClassObject));
    if (!getClassObject)
        return CO_E_ERRORINDLL; // a new module without the entry point is unloaded again
    if (opened)
        m_modules.push_back(std::move(opened));
    return getClassObject(clsid, riid, object);
}

void ModuleTable::freeUnused() {
    std::lock_guard guard(m_mutex);
    std::erase_if(m_modules, [](const std::unique_ptr<InprocModule>& module) {
        const auto canUnloadNow =
            reinterpret_cast<DllCanUnloadNowFunction>(module->entryPoint(kDllCanUnloadNow));
        return canUnloadNow && canUnloadNow() == S_OK;
    });
}

} // namespace com
