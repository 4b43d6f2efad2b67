/*
 * Pins down how a launcher path is split and rebuilt purely as text, for drive, share and
 * slash-separated forms alike. The root and base name are checked on their own, then
 * ReplaceFileName, which changes the path in place using just the file name of another path.
 */
#include "launcher/LauncherPath.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* path;
    const char* expected;
};

TEST(LauncherPathTest, rootIsTheDriveOrTheServerAndShare) {
    // The root keeps the letter's case and drops the separator after it. A server followed by a
    // backslash but no share still yields the server, whereas a bare server name yields nothing.
    const PathCase cases[] = {
        {"C:\\Scora\\RunScora.exe", "C:"},
        {"c:RunScora.exe", "c:"},
        {"\\\\server\\share\\Scora\\RunScora.exe", "\\\\server\\share"},
        {"\\\\server\\share", "\\\\server\\share"},
        {"\\\\server\\", "\\\\server"},
        {"\\\\server", ""},
        {"/opt/callwright/bin/RunScora", ""},
        {"Scora\\RunScora.exe", ""},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(LauncherPath(c.path).GetRoot().text(), c.expected) << c.path;
}

TEST(LauncherPathTest, baseNameIsTheLastElementWithoutItsExtension) {
    // Only the last dot of the last element starts an extension: RunScora.tar.gz keeps .tar, and
    // the dot in the folder callwright-1.2 does not count. A bare share is all root and has no
    // base name.
    const PathCase cases[] = {
        {"C:\\Scora\\RunScora.exe", "RunScora"},
        {"/opt/callwright/bin/RunScora", "RunScora"},
        {"/opt/callwright-1.2/bin/RunScora", "RunScora"},
        {"C:RunScora.exe", "RunScora"},
        {"/opt/bin/RunScora.tar.gz", "RunScora.tar"},
        {"\\\\server\\share", ""},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(LauncherPath(c.path).GetBaseName().text(), c.expected) << c.path;
}

TEST(LauncherPathTest, replacingTheFileNameKeepsOnlyThisFolderAndTheOthersFileName) {
    struct Case {
        const char* path;
        const char* other;
        const char* expected;
    };
    // Any drive, share or folder of the other path is discarded. For example, a\b.exe gives up
    // only b.exe, which lands behind \\srv\share\. With C:RunScora.exe the colon ends the folder
    // part, so no backslash is inserted.
    const Case cases[] = {
        {"/opt/bin/RunScora", "Scora_SP", "/opt/bin/Scora_SP"},
        {"/opt/bin/RunScora", "C:\\Program Files\\Scora\\Scora_SP.exe", "/opt/bin/Scora_SP.exe"},
        {"/opt/bin/RunScora", "/usr/local/bin/Scora_GR", "/opt/bin/Scora_GR"},
        {"/opt/bin/RunScora", "\\\\server\\share\\Scora_FR", "/opt/bin/Scora_FR"},
        {"/opt/bin/RunScora", "D:Scora_FR.exe", "/opt/bin/Scora_FR.exe"},
        {"C:\\Scora\\RunScora.exe", "Scora_GR.exe", "C:\\Scora\\Scora_GR.exe"},
        {"\\\\srv\\share\\RunScora.exe", "a\\b.exe", "\\\\srv\\share\\b.exe"},
        {"C:RunScora.exe", "Scora_EN.exe", "C:Scora_EN.exe"},
        {"RunScora", "Scora_EN", "Scora_EN"},
    };
    for (const Case& c : cases) {
        LauncherPath path(c.path);
        path.ReplaceFileName(LauncherPath(c.other));
        EXPECT_EQ(path.text(), c.expected) << c.path << " + " << c.other;
    }
}

TEST(LauncherPathTest, longPathsAreKeptWhole) {
    // The folder part is 402 characters and the new name 8, so the result must be 410 long with
    // nothing cut off.
    std::string folder = "/" + std::string(400, 'f') + "/";
    LauncherPath path(folder + "RunScora");
    path.ReplaceFileName(LauncherPath("Scora_EN"));
    EXPECT_EQ(path.text(), folder + "Scora_EN");
    EXPECT_EQ(path.Length(), folder.size() + 8);
}

} // namespace
