#pragma once

// The registry, with the advapi32-style calls that the system's programs use.
//
// Hives are files in the registry editor's export format:
//   HKEY_CURRENT_USER   $XDG_CONFIG_HOME/callwright/user.reg (~/.config/callwright/user.reg)
//   HKEY_LOCAL_MACHINE  /var/lib/callwright/machine.reg
//   HKEY_USERS          /var/lib/callwright/users.reg
//   HKEY_CURRENT_CONFIG /var/lib/callwright/config.reg
//   HKEY_CLASSES_ROOT   HKEY_LOCAL_MACHINE\SOFTWARE\Classes, with
//                       HKEY_CURRENT_USER\Software\Classes over it
// CALLWRIGHT_REGISTRY_DIR=<dir> puts every hive file in <dir>; it is read at
// each call, so a test may point it elsewhere between calls.
//
// Texts at this interface (key and value names, REG_SZ data) are 8-bit ANSI
// (Windows-1252), as at the "A" interface on Windows. Names compare without
// regard to case and keep the case they were created with.
//
// Every write reaches the hive file before the call returns, atomically, under
// an advisory lock, so writers in several processes never lose each other's
// values. A hive file that does not parse is never overwritten.
//
// Thread contract: every call may be made from any thread.
//
// HKEY_CLASSES_ROOT: a key found in the user's classes supplies all the values
// (the machine's version of the key is not consulted for them); its subkeys
// are those of both, the user's first, each name once. Changes to an existing
// key go to the version that supplies its values. A new key goes beside its
// nearest ancestor in the user's classes when they hold more of its path than
// the machine's, otherwise to the machine's classes when the machine's hive
// may be written, and else to the user's.
//
// Access: a handle allows what it was opened with; predefined roots allow
// everything. Reading values needs KEY_QUERY_VALUE, changing them
// KEY_SET_VALUE, listing subkeys KEY_ENUMERATE_SUB_KEYS, creating them
// KEY_CREATE_SUB_KEY (also to open an existing one through RegCreateKeyExA);
// otherwise ERROR_ACCESS_DENIED. A hive file that this process may not write
// (see platform/registry/HiveAccess.h: permission bits count even for root)
// refuses every change, and every open that asks for a right to change
// something, with ERROR_ACCESS_DENIED.
//
// A key deleted while a handle to it is open answers ERROR_KEY_DELETED; one
// created again under the same name is the same key to that handle. A hive
// file that does not parse reads as empty, and changes to it fail with
// ERROR_REGISTRY_CORRUPT. Key and value names and classes that hold a line
// break cannot be kept in a hive file: ERROR_INVALID_PARAMETER.
//
// Limits, as on Windows: a key lies at most 512 levels below its hive's root
// (for HKEY_CLASSES_ROOT, counted from the hive that holds the classes key),
// and a path that reaches deeper is refused by every call that takes one with
// ERROR_INVALID_PARAMETER; a hive file with a deeper key does not parse. A new
// key's name is at most 255 characters, else ERROR_INVALID_PARAMETER; a longer
// name written into a hive file by hand still reads, opens and is deleted.

#include "platform/win32/WinError.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>

struct RegistryKeyHandle;
using HKEY = RegistryKeyHandle*;
using REGSAM = DWORD;

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(std::uintptr_t{0x80000000});
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001});
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t{0x80000002});
inline HKEY const HKEY_USERS = reinterpret_cast<HKEY>(std::uintptr_t{0x80000003});
inline HKEY const HKEY_CURRENT_CONFIG = reinterpret_cast<HKEY>(std::uintptr_t{0x80000005});

// Access rights.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM DELETE = 0x00010000;
inline constexpr REGSAM KEY_READ = 0x00020019;
inline constexpr REGSAM KEY_WRITE = 0x00020006;
inline constexpr REGSAM KEY_EXECUTE = KEY_READ;
inline constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

// Value types.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

// Key options and create dispositions.
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens an existing key. subKey may be null or empty (a new handle to hKey itself).
// In key paths, empty parts (a doubled or trailing backslash) are skipped.
// options are ignored.
LONG RegOpenKeyExA(HKEY hKey, const char* subKey, DWORD options, REGSAM access, HKEY* result);

// Creates every missing key on the path, or opens the key when it exists.
// keyClass is accepted and kept (by a newly created key); security is ignored,
// and so are options: every key is kept in its hive file. disposition may be null.
LONG RegCreateKeyExA(HKEY hKey, const char* subKey, DWORD reserved, const char* keyClass,
                     DWORD options, REGSAM access, const void* security, HKEY* result,
                     DWORD* disposition);

// With data null: type and size only. With a buffer too small: ERROR_MORE_DATA
// and *cbData set to the size needed. type and cbData may be null where Windows
// allows it. A REG_SZ gives back exactly the bytes it was stored with.
LONG RegQueryValueExA(HKEY hKey, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* cbData);

// Stores exactly cbData bytes of data under the type (REG_SZ with or without a
// terminating NUL, as given). A null or empty name is the key's default value.
LONG RegSetValueExA(HKEY hKey, const char* valueName, DWORD reserved, DWORD type,
                    const BYTE* data, DWORD cbData);

LONG RegDeleteValueA(HKEY hKey, const char* valueName);

// Deletes a key that has no subkeys (ERROR_ACCESS_DENIED when it has some, or
// when it is a root). As on Windows, hKey's access rights do not matter.
LONG RegDeleteKeyA(HKEY hKey, const char* subKey);

// Deletes the key and everything below it; with subKey null or empty, deletes
// everything below hKey and its values, leaving the key itself. hKey needs
// DELETE, KEY_ENUMERATE_SUB_KEYS and KEY_QUERY_VALUE (and KEY_SET_VALUE to
// empty the key itself).
LONG RegDeleteTreeA(HKEY hKey, const char* subKey);

// Enumerations by index, in the order the entries were created;
// ERROR_NO_MORE_ITEMS past the end. Sizes are in characters without the
// terminating NUL on return, with it on entry. keyClass, cchClass, lastWriteTime,
// type, data and cbData may be null. A name or class that does not fit gives
// ERROR_MORE_DATA with the size needed, NUL included; data that does not fit
// gives it with the size needed, as for RegQueryValueExA. lastWriteTime (a
// FILETIME) is set to zero: hive files keep no times.
LONG RegEnumKeyExA(HKEY hKey, DWORD index, char* name, DWORD* cchName, DWORD* reserved,
                   char* keyClass, DWORD* cchClass, void* lastWriteTime);
LONG RegEnumValueA(HKEY hKey, DWORD index, char* valueName, DWORD* cchValueName,
                   DWORD* reserved, DWORD* type, BYTE* data, DWORD* cbData);

// Predefined root keys are never really closed.
LONG RegCloseKey(HKEY hKey);
