/*
 * Turns a ProgID into a CLSID and a CLSID into a class object or a new instance, using registry
 * entries. CoCreateInstance goes through CoGetClassObject, which checks the caller's apartment,
 * the context and the registered threading model before it hands the module path to the
 * ModuleTable. That shared table also does the unloading for CoFreeUnusedLibraries.
 */
#include "platform/com/Classes.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ModuleTable.h"
#include "platform/com/RegistryKey.h"
#include "platform/com/StaApartment.h"
#include "platform/win32/CodePage.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

// Folds only A to Z, so the result does not depend on the locale; other bytes must match exactly.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::optional<CLSID> clsidOfProgId(const std::string& progId) {
    const auto text = com::RegistryKey::open(HKEY_CLASSES_ROOT, progId + "\\CLSID").readText("");
    if (!text)
        return std::nullopt;
    return com::guidFromString(*text);
}

} // namespace

HRESULT CLSIDFromProgID(const OLECHAR* progId, CLSID* clsid) {
    if (!progId || !clsid)
        return E_INVALIDARG;
    const std::string name = win32::wideToAnsi(progId);
    // An empty name would otherwise look up the bare "\CLSID" path.
    if (name.empty())
        return CO_E_CLASSSTRING;
    auto found = clsidOfProgId(name);
    if (!found) {
        // A version-independent ProgID without a CLSID of its own names its current version.
        const auto current =
            com::RegistryKey::open(HKEY_CLASSES_ROOT, name + "\\CurVer").readText("");
        // CurVer is followed one step only: if "A.B" names "A.B.2", the CLSID must be under
        // "A.B.2" itself. A CurVer naming its own ProgID is skipped, as that lookup has just
        // failed.
        if (current && !current->empty() && !equalsNoCase(*current, name))
            found = clsidOfProgId(*current);
    }
    if (!found)
        return CO_E_CLASSSTRING;
    *clsid = *found;
    return S_OK;
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID riid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!com::StaApartment::current())
        return CO_E_NOTINITIALIZED;
    // Only this bit counts: CLSCTX_ALL (0x17) contains it and passes, while 0x4 alone is refused.
    if (!(context & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;

    const auto server = com::RegistryKey::open(
        HKEY_CLASSES_ROOT, "CLSID\\" + com::guidToString(clsid) + "\\InprocServer32");
    const auto path = server.readText("");
    if (!path || path->empty())
        return REGDB_E_CLASSNOTREG;
    const auto threadingModel = server.readText("ThreadingModel");
    // A missing or empty value passes like "Apartment"; "Free", for example, is refused before the
    // module is loaded.
    if (threadingModel && !threadingModel->empty() && !equalsNoCase(*threadingModel, "Apartment") &&
        !equalsNoCase(*threadingModel, "Both"))
        return CO_E_NOT_SUPPORTED;

    // The registry holds the path in the ANSI code page; the file system wants UTF-8.
    return com::ModuleTable::instance().getClassObject(win32::ansiToUtf8(*path), clsid, riid,
                                                       object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid,
                         void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    // Holds the factory just for this call; its reference is released on return, after
    // CreateInstance has filled object.
    com::ComPtr<IClassFactory> factory;
    const HRESULT hr =
        CoGetClassObject(clsid, context, nullptr, IClassFactory::iid, factory.putVoid());
    if (FAILED(hr))
        return hr;
    return factory->CreateInstance(nullptr, riid, object);
}

void CoFreeUnusedLibraries() {
    com::ModuleTable::instance().freeUnused();
}
