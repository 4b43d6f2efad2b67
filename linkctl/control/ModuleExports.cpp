// The in-process server's entry points: the class factory of CScora, the
// unload check, and registration.

#include "linkctl/client/WriteThread.h"
#include "linkctl/control/CScora.h"
#include "linkctl/control/LinkboxIds.h"
#include "linkctl/control/ScoraRegistration.h"
#include "linkctl/trace/TraceLogToFile.h"

#include "platform/com/ComModule.h"
#include "platform/com/ObjectFactory.h"
// The entry points are the module's only exports; the library hides everything else.
#pragma GCC visibility push(default)
#include "platform/com/ServerExports.h"
#pragma GCC visibility pop
#include "platform/win32/ModulePath.h"

namespace {

// The module's count of objects and locks: every CScora and class factory holds it.
com::ComModule g_module;

std::filesystem::path thisModule() {
    return win32::modulePath(reinterpret_cast<const void*>(&g_module));
}

} // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (clsid != linkctl::CLSID_Scora)
        return CLASS_E_CLASSNOTAVAILABLE;
    return com::makeClassFactory<linkctl::CScora>(g_module)->QueryInterface(riid, object);
}

// Write threads of closed connections end by themselves, unjoined, and a box
// of the trace log shown without waiting is answered whenever the screener
// gets to it; the module must stay while either may still run its code.
extern "C" HRESULT DllCanUnloadNow() {
    if (linkctl::RunningWriteThreads() > 0 || linkctl::trace().hasOpenBoxes())
        return S_FALSE;
    return g_module.canUnloadNow();
}

extern "C" HRESULT DllRegisterServer() {
    return linkctl::registerScora(thisModule());
}

extern "C" HRESULT DllUnregisterServer() {
    return linkctl::unregisterScora(thisModule());
}
