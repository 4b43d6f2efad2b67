#pragma once

// The desk's settings in the registry: the four wrappers through which every
// read and write of a setting goes, and the keys they use.
//
// Each wrapper opens its key, handles one value and closes the key again; the
// store keeps no state and no cache, so a change of root or of the hive file
// shows at the very next call. Only REG_SZ and REG_DWORD are used. Texts cross
// the registry in the ANSI code page (Windows-1252): a character it cannot
// hold is stored as '?'.
//
// Failures are deliberately silent: a missing key or value, a value of another
// type or a failed query gives the caller's default, and a write that fails
// (an unwritable machine hive) changes nothing and says nothing.
//
// Thread: any; the desk calls them on its GUI thread.

#include "platform/registry/Registry.h"

#include <QString>

#include <cstdint>

// The settings key below `SettingsRoot`, with its trailing backslash; subkeys
// are this path followed by their own part ("Permissions", "Color\Line3", ...).
inline const QString SettingsStore = QStringLiteral("SOFTWARE\\Orvane Systems\\Scora\\");

// The key of the interface language's value "APP", shared with the launcher.
inline const QString LanguageKey = QStringLiteral("Software\\Orvane Systems\\Scora_Language");

// The stored text, cut before its first NUL; the default unless the value is a REG_SZ.
QString RegGetString(HKEY root, const QString& subkey, const QString& name,
                     const QString& defaultText);

// Creates every missing key of the path; stores the text's characters with no
// terminating NUL (an empty text stores an empty value).
void RegSaveString(HKEY root, const QString& subkey, const QString& name, const QString& text);

// The stored number, taken as signed; the default unless the value is a REG_DWORD.
std::int32_t RegGetDword(HKEY root, const QString& subkey, const QString& name,
                         std::int32_t defaultNumber);

// Creates every missing key of the path; -1 is stored with all 32 bits set.
void RegSaveDword(HKEY root, const QString& subkey, const QString& name, std::int32_t number);
