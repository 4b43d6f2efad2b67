#pragma once

// The entry points of an in-process server module, looked up by name when the
// module is loaded (CoGetClassObject, regsvr). A module defines those it has:
//
//   extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object);
//   extern "C" HRESULT DllCanUnloadNow();     // S_OK when it may be unloaded
//   extern "C" HRESULT DllRegisterServer();   // writes its registry entries
//   extern "C" HRESULT DllUnregisterServer(); // removes them
//
// Building: a module reaches this layer (and platform/win32, platform/registry) in
// the program that loads it, never through a copy of its own, so that both share
// one set of apartments; see platform/com/CMakeLists.txt.

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

extern "C" {
HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object);
HRESULT DllCanUnloadNow();
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();
}

namespace com {

using DllGetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, void**);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();

inline constexpr const char* kDllGetClassObject = "DllGetClassObject";
inline constexpr const char* kDllCanUnloadNow = "DllCanUnloadNow";
inline constexpr const char* kDllRegisterServer = "DllRegisterServer";
inline constexpr const char* kDllUnregisterServer = "DllUnregisterServer";

} // namespace com
