/*
 * Turns the description of one in-process class into entries below HKEY_CLASSES_ROOT, and writes
 * or deletes them. inprocServerEntries and inprocServerKeys only build lists; writeClassesEntries
 * and deleteClassesKeys touch the registry. The two lists must be kept in step: a standard entry
 * added outside the trees that inprocServerKeys names would outlive unregistration.
 */
#include "platform/com/ServerRegistration.h"

#include "platform/com/RegistryKey.h"
#include "platform/win32/CodePage.h"

namespace com {

HRESULT writeClassesEntries(std::span<const ClassesEntry> entries) {
    for (const ClassesEntry& entry : entries) {
        // Creating a key that exists opens it, so several entries may name the same key. Entries
        // written before a failure stay in place.
        const RegistryKey key = RegistryKey::create(HKEY_CLASSES_ROOT, entry.key);
        if (!key.isOpen())
            return HRESULT_FROM_WIN32(key.error());
        if (!entry.value)
            continue;
        const LONG error = key.writeText(entry.valueName, *entry.value);
        if (error != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(error);
    }
    return S_OK;
}

HRESULT deleteClassesKeys(std::span<const std::string> keys) {
    for (const std::string& key : keys) {
        const LONG error = RegDeleteTreeA(HKEY_CLASSES_ROOT, key.c_str());
        // A missing key counts as deleted, so a first registration gets past its initial delete.
        if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND)
            return HRESULT_FROM_WIN32(error);
    }
    return S_OK;
}

std::string classKey(const CLSID& clsid) {
    return "CLSID\\" + guidToString(clsid);
}

std::vector<ClassesEntry> inprocServerEntries(const InprocServerClass& server) {
    const std::string clsid = guidToString(server.clsid);
    const std::string classPath = classKey(server.clsid);
    std::vector<ClassesEntry> entries{
        {server.progId, "", server.name},
        {server.progId + "\\CLSID", "", clsid},
    };
    // With this ProgID the list has ten entries, without it six: three go here and one below the
    // CLSID key.
    if (!server.versionIndependentProgId.empty()) {
        const std::string& independent = server.versionIndependentProgId;
        entries.push_back({independent, "", server.name});
        entries.push_back({independent + "\\CLSID", "", clsid});
        entries.push_back({independent + "\\CurVer", "", server.progId});
    }
    entries.push_back({classPath, "", server.name});
    entries.push_back({classPath + "\\ProgID", "", server.progId});
    if (!server.versionIndependentProgId.empty())
        entries.push_back(
            {classPath + "\\VersionIndependentProgID", "", server.versionIndependentProgId});
    // The registry speaks the ANSI code page; the path is UTF-8 on disk.
    entries.push_back(
        {classPath + "\\InprocServer32", "", win32::utf8ToAnsi(server.modulePath.string())});
    entries.push_back({classPath + "\\InprocServer32", "ThreadingModel", server.threadingModel});
    return entries;
}

// Only the top keys are listed, since deleteClassesKeys removes whatever is below them.
std::vector<std::string> inprocServerKeys(const InprocServerClass& server) {
    std::vector<std::string> keys{server.progId};
    if (!server.versionIndependentProgId.empty())
        keys.push_back(server.versionIndependentProgId);
    keys.push_back(classKey(server.clsid));
    return keys;
}

HRESULT registerInprocServer(const InprocServerClass& server, std::span<const ClassesEntry> extra) {
    const std::string classPath = classKey(server.clsid);
    // Clears leftovers of an earlier registration below the CLSID key; the ProgID keys are only
    // overwritten.
    HRESULT hr = deleteClassesKeys(std::span(&classPath, 1));
    if (SUCCEEDED(hr))
        hr = writeClassesEntries(inprocServerEntries(server));
    if (SUCCEEDED(hr))
        hr = writeClassesEntries(extra);
    return hr;
}

HRESULT unregisterInprocServer(const InprocServerClass& server) {
    return deleteClassesKeys(inprocServerKeys(server));
}

} // namespace com
