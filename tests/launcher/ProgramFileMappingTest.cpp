/*
 * Checks how the launcher's name gives the default program and how a Windows program name is
 * matched to a file in a Linux folder.
 */
#include "launcher/ProgramFileMapping.h"

#include "LauncherFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Only a leading Run in exactly this case is dropped, and only if something is left: RunX gives X,
// while Run and runScora stay whole.
TEST(ProgramFileMappingTest, defaultIsTheDeskNamedAfterTheLauncherInEnglish) {
    struct Case {
        const char* launcher;
        const char* expected;
    };
    const Case cases[] = {
        {"RunScora", "Scora_en.exe"}, {"Scora", "Scora_en.exe"},       {"RunX", "X_en.exe"},
        {"Run", "Run_en.exe"},        {"runScora", "runScora_en.exe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(defaultProgramFile(c.launcher), c.expected) << c.launcher;
}

TEST(ProgramFileMappingTest, windowsNamesFindTheProgramWithoutExtensionOrCase) {
    LauncherFolder folder;
    for (const char* name : {"Scora_EN", "Scora_SP", "scora_sp", "scora_gr", "SCORA_GR"})
        std::ofstream(folder.bin() / name).put('x');
    // A folder that matches but for its case, so scora_fr must come back unchanged.
    std::filesystem::create_directory(folder.bin() / "Scora_FR");

    struct Case {
        const char* chosen;
        const char* expected;
    };
    // Scora_Sp fits both Scora_SP and scora_sp; the capital S sorts first. Without a match only
    // the extension goes, and a bare .exe is kept.
    const Case cases[] = {
        {"Scora_EN", "Scora_EN"},     {"Scora_en.exe", "Scora_EN"},
        {"SCORA_EN.EXE", "Scora_EN"}, {"scora_sp", "scora_sp"}, // as written wins over another case
        {"Scora_Sp", "Scora_SP"},                               // else the first in byte order
        {"Scora_GR.exe", "SCORA_GR"}, {"scora_fr", "scora_fr"}, // folders are no programs
        {"Scora_XX.exe", "Scora_XX"}, {".exe", ".exe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(linuxProgramPath(folder.bin() / c.chosen), folder.bin() / c.expected) << c.chosen;
}

} // namespace
