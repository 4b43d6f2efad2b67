// Reading a module's version record from its file.

#include "linkctl/trace/FileVersionInfo.h"

#include "tests/linkctl/trace/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace linkctl {
namespace {

TEST(FileVersionInfoTest, readsTheLinkControlsVersionFromItsFile) {
    FileVersionInfo version;
    ASSERT_TRUE(version.Load(LINKBOX2A_PATH));
    unsigned major = 0, minor = 0, build = 0, revision = 0;
    ASSERT_TRUE(version.GetFileVersion(&major, &minor, &build, &revision));
    EXPECT_EQ(major, 3u);
    EXPECT_EQ(minor, 5u);
    EXPECT_EQ(build, 40u);
    EXPECT_EQ(revision, 0u);

    // Null pointers are allowed for the parts a caller does not want.
    unsigned onlyMajor = 0;
    EXPECT_TRUE(version.GetFileVersion(&onlyMajor, nullptr, nullptr, nullptr));
    EXPECT_EQ(onlyMajor, 3u);
    ASSERT_NE(version.GetFixedInfo(), nullptr);
    // The high word holds the major number and the low word the minor: 3 * 65536 + 5 = 0x00030005.
    EXPECT_EQ(version.GetFixedInfo()->fileVersionMS, 0x00030005u);
}

TEST(FileVersionInfoTest, filesWithoutARecordGiveNoVersion) {
    test::TempDir dir;
    // The literal is split because a hex escape takes in hex digits for as long as they follow,
    // and the E of ELF is one. The explicit length 7 sets the size of the string.
    std::string elfHeaderOnly("\x7F"
                              "ELF\x02\x01\x01",
                              7);
    elfHeaderOnly.resize(64, '\xFF'); // section and segment tables far past the end
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"text", "not a module at all\n"},
        {"truncated-elf", "\x7F"
                          "ELF\x02"},
        {"garbage-tables", elfHeaderOnly},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file(c.name);
        // The temporary stream closes at the end of the statement, so the content is written out
        // before Load reads the file.
        std::ofstream(path, std::ios::binary) << c.content;
        FileVersionInfo version;
        EXPECT_FALSE(version.Load(path.c_str())) << c.name;
        // After a failed Load there is no record to point to, and GetFileVersion reports failure
        // instead of giving numbers.
        EXPECT_EQ(version.GetFixedInfo(), nullptr) << c.name;
        unsigned major = 0;
        EXPECT_FALSE(version.GetFileVersion(&major, nullptr, nullptr, nullptr)) << c.name;
    }

    FileVersionInfo version;
    EXPECT_FALSE(version.Load("/proc/self/exe")); // a module without the record
    EXPECT_FALSE(version.Load(dir.file("missing").c_str()));
    EXPECT_FALSE(version.Load(nullptr));
}

} // namespace
} // namespace linkctl
