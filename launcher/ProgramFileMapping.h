#pragma once

// How the Windows-shaped program file names of the language choice map to the
// programs of a Linux installation.
//
// On Windows a launcher X.exe started X_en.exe by default, and the language list
// named builds with their ".exe". Here the launcher is RunScora and the builds
// Scora_EN, Scora_SP, Scora_GR and Scora_FR lie beside it in one folder:
// - The default is the launcher's base name without a leading "Run", followed by
//   "_en.exe": RunScora starts Scora_en.exe, which the rules below turn into
//   Scora_EN; a launcher renamed to X still starts X_en.exe, as on Windows.
// - A trailing ".exe", in any case, is dropped: Linux programs have no extension.
//   The desk's language list names the builds without it ("Scora_SP"), but a
//   value carried over from Windows ("Scora_SP.exe") starts the same build.
// - The file name is looked up in its folder without regard to ASCII case, as
//   Windows would find it: "Scora_en" finds Scora_EN. A file that exists exactly
//   as named wins; among several that differ only in case, the first in byte
//   order does. A name found nowhere is kept as it is, so that its start fails as
//   a missing program's would.

#include <filesystem>
#include <string>
#include <string_view>

// The program file name the launcher starts when no language is chosen.
std::string defaultProgramFile(std::string_view launcherBaseName);

// The program to start for a composed path (launcher folder and chosen file name).
std::filesystem::path linuxProgramPath(const std::filesystem::path& composed);
