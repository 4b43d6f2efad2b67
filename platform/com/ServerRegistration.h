#pragma once

// What an in-process server's DllRegisterServer and DllUnregisterServer write to
// and delete from HKEY_CLASSES_ROOT. Texts are in the ANSI code page, as at the
// registry's interface. Registry errors come back as HRESULT_FROM_WIN32(error).
//
//   com::InprocServerClass scora{CLSID_Scora, "Scora Class v2", "Linkbox.Scora2.1",
//                                "Linkbox.Scora2", win32::modulePath(&DllRegisterServer)};
//   HRESULT DllRegisterServer() { return com::registerInprocServer(scora, extraEntries); }
//
// Thread contract: any thread.

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace com {

// One key below HKEY_CLASSES_ROOT, and one value in it: the key's default value
// when valueName is empty; no value at all (the key only) when value is nullopt.
struct ClassesEntry {
    std::string key;
    std::string valueName;
    std::optional<std::string> value;
};

// Creates the keys and sets the values, in order; stops at the first failure.
HRESULT writeClassesEntries(std::span<const ClassesEntry> entries);
// Deletes each key with everything below it; a key that is not there is no error.
HRESULT deleteClassesKeys(std::span<const std::string> keys);

struct InprocServerClass {
    CLSID clsid;
    std::string name;                     // the class's description
    std::string progId;                   // e.g. "Linkbox.Scora2.1"
    std::string versionIndependentProgId; // e.g. "Linkbox.Scora2"; may be empty
    std::filesystem::path modulePath;     // absolute
    std::string threadingModel = "Apartment";
};

// The standard entries of the class, in this order:
//   <progId> = name, <progId>\CLSID = {clsid};
//   <versionIndependentProgId> = name, with \CLSID = {clsid} and \CurVer = progId;
//   CLSID\{clsid} = name, with \ProgID = progId, \VersionIndependentProgID,
//   \InprocServer32 = module path (named value ThreadingModel).
std::vector<ClassesEntry> inprocServerEntries(const InprocServerClass& server);
// The keys unregistration deletes: the two ProgIDs and CLSID\{clsid}.
std::vector<std::string> inprocServerKeys(const InprocServerClass& server);
// "CLSID\{clsid}"
std::string classKey(const CLSID& clsid);

// Deletes the class's CLSID key with everything below it, then writes its
// standard entries followed by extra (the class's own keys and values).
HRESULT registerInprocServer(const InprocServerClass& server,
                             std::span<const ClassesEntry> extra = {});
// Deletes the keys of inprocServerKeys.
HRESULT unregisterInprocServer(const InprocServerClass& server);

} // namespace com
