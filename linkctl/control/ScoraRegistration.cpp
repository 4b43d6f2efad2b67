/*
 * Builds the registry entries by which COM clients find the control and its type library, and
 * hands them to the platform's registration helpers to be written or deleted. Registering and
 * unregistering take the class description and the library key from the same helper functions, so
 * a changed identifier affects both alike.
 */
#include "linkctl/control/ScoraRegistration.h"

#include "linkctl/control/LinkboxIds.h"

#include "platform/com/ServerRegistration.h"
#include "platform/win32/CodePage.h"

#include <string>
#include <vector>

namespace linkctl {

namespace {

constexpr char TypeLibraryHelpString[] = "Orvane Systems: Scora Component v2";

// The OLE status bits of a control that is invisible at run time: recompose on
// resize, can't link inside, inside out, activate when visible, invisible at run
// time, set client site first.
constexpr char ControlMiscStatus[] = "132497";

com::InprocServerClass scoraClass(const std::filesystem::path& modulePath) {
    return {CLSID_Scora, ScoraClassName, ScoraProgId, ScoraIndependentProgId, modulePath};
}

// Parent of the version key. Registering writes below it, while unregistering passes this key
// itself, not the version under it.
std::string typeLibraryKey() {
    return "TypeLib\\" + com::guidToString(LIBID_Linkbox2Lib);
}

std::vector<com::ClassesEntry> controlEntries(const std::filesystem::path& modulePath) {
    const std::string classKey = com::classKey(CLSID_Scora);
    const std::string libraryVersionKey = typeLibraryKey() + "\\" + Linkbox2LibVersion;
    // Entries with nullopt carry no data, since COM reads the mere presence of such keys as a yes.
    // Paths are converted from UTF-8 to the ANSI code page before they are stored.
    return {
        {classKey + "\\Programmable", "", std::nullopt},
        {classKey + "\\Control", "", std::nullopt},
        {classKey + "\\Insertable", "", std::nullopt},
        {classKey + "\\ToolboxBitmap32", "", win32::utf8ToAnsi(modulePath.string()) + ", 101"},
        {classKey + "\\MiscStatus", "", "0"},
        {classKey + "\\MiscStatus\\1", "", ControlMiscStatus},
        {classKey + "\\TypeLib", "", com::guidToString(LIBID_Linkbox2Lib)},
        {classKey + "\\Version", "", Linkbox2LibVersion},
        {libraryVersionKey, "", TypeLibraryHelpString},
        {libraryVersionKey + "\\0\\linux", "", win32::utf8ToAnsi(modulePath.string())},
        {libraryVersionKey + "\\FLAGS", "", "0"},
    };
}

} // namespace

HRESULT registerScora(const std::filesystem::path& modulePath) {
    const std::vector<com::ClassesEntry> extra = controlEntries(modulePath);
    return com::registerInprocServer(scoraClass(modulePath), extra);
}

HRESULT unregisterScora(const std::filesystem::path& modulePath) {
    // Both removals run even if the first fails, so one error does not leave the other part
    // registered. The class's error takes precedence in the result.
    const HRESULT classRemoved = com::unregisterInprocServer(scoraClass(modulePath));
    const std::vector<std::string> libraryKey{typeLibraryKey()};
    const HRESULT libraryRemoved = com::deleteClassesKeys(libraryKey);
    return FAILED(classRemoved) ? classRemoved : libraryRemoved;
}

} // namespace linkctl
