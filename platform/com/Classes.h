#pragma once

// Finding and creating classes through the registry (HKEY_CLASSES_ROOT):
//   <ProgID>\CLSID                     = "{clsid}"   (or <ProgID>\CurVer = "<versioned ProgID>")
//   CLSID\{clsid}\InprocServer32       = "<module path>", with the named value
//                                        ThreadingModel = "Apartment" or "Both" (or none)
// The module is loaded once (dlopen) and kept while anything of it is in use; an
// object is created in the caller's apartment by the module's class factory.
//
// Thread contract: any thread; CoCreateInstance and CoGetClassObject need an
// apartment (CoInitialize).

#include "platform/com/Bstr.h"
#include "platform/com/Guid.h"
#include "platform/com/HResult.h"
#include "platform/com/Unknown.h"
#include "platform/win32/WinTypes.h"

// Where the class may run; in-process servers are all this system has.
inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_ALL = 0x17;

// CO_E_CLASSSTRING when the ProgID (or the one its CurVer names) has no CLSID, or
// that is no GUID.
HRESULT CLSIDFromProgID(const OLECHAR* progId, CLSID* clsid);

// The class factory (or another interface of the class object) of an in-process
// class. REGDB_E_CLASSNOTREG when the class has no InprocServer32 (or context
// excludes in-process servers); CO_E_NOT_SUPPORTED for a ThreadingModel other
// than Apartment or Both (this layer has no multi-threaded apartment);
// HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND) when the module does not load;
// CO_E_ERRORINDLL when it has no DllGetClassObject; otherwise what that returns.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID riid, void** object);

// One new object of the class, in the calling thread's apartment. outer must be
// null (no aggregation). Errors as CoGetClassObject, then the factory's.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid,
                         void** object);

// Unloads every loaded module whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();
