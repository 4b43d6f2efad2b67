// The hive files: where they are made, who may write them, what a corrupt
// one does, and what other processes' changes look like.

#include "platform/registry/Registry.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Runs registry calls against real hive files in a temporary folder and checks the answers
// together with the bytes, modes and error reports left behind. The tests plant a file or change
// its mode outside the registry calls, make the calls, then read the file again, since a refused
// change must leave it as it was. Reports go to stderr, so capture has to begin before the first
// call that meets the broken file. Where another user or process must act, a forked child makes
// the call and hands its result back as an exit code.
std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    // The search resumes one character after the last hit, not after its end, so overlapping hits
    // count too: "aa" is found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

mode_t modeOf(const std::string& path)
{
    struct stat status {};
    // The mask drops the file type bits and keeps the permission bits, so the result compares
    // directly with values such as 0600. A file that cannot be examined gives 0, which matches
    // none of the modes expected below.
    return stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

// The value on the fourth line lacks its closing quote, while the line after it is well formed.
// The test asks for both, to show that a hive with one bad line yields nothing at all, not the
// part that could still be read.
TEST_F(RegistryTest, aCorruptHiveReadsEmptyRefusesWritesAndStaysByteForByte)
{
    const std::string path = m_dir.file("user.reg");
    const std::string corrupt = "Windows Registry Editor Version 5.00\n\n"
                                "[HKEY_CURRENT_USER\\Software\\Orvane Systems\\Scora]\n"
                                "\"Server\"=\"127.0.0.1\n"
                                "\"Show\"=\"Morning\"\n";
    writeWholeFile(path, corrupt);

    testing::internal::CaptureStderr();
    LONG error = ERROR_SUCCESS;
    EXPECT_FALSE(queryValue(HKEY_CURRENT_USER, kKey, "Show", &error));
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
    // A read treats the corrupt hive as empty, but a write must fail with its own error: saving a
    // change on top of that empty view would wipe out the text a person could still repair.
    EXPECT_EQ(setValue(HKEY_CURRENT_USER, kKey, "Show", REG_SZ, "Evening"),
              ERROR_REGISTRY_CORRUPT);
    // An empty path addresses the root of the hive, and the null path below deletes everything
    // under it. Neither needs a key to be found first, so both must run into the corrupt state
    // itself.
    EXPECT_EQ(setValue(HKEY_CURRENT_USER, "", "Show", REG_SZ, "Evening"), ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, nullptr), ERROR_REGISTRY_CORRUPT);
    EXPECT_FALSE(queryValue(HKEY_CURRENT_USER, kKey, "Server"));
    const std::string reported = testing::internal::GetCapturedStderr();

    EXPECT_EQ(readWholeFile(path), corrupt);
    EXPECT_EQ(countOf(reported, path + ":4:"), 1u) << reported;
    // One line break in all the captured output means that six calls on the same broken file gave
    // a single one-line report.
    EXPECT_EQ(countOf(reported, "\n"), 1u) << reported;

    // Another broken version is reported again, once.
    const std::string otherCorrupt = corrupt + "garbage\n";
    writeWholeFile(path, otherCorrupt);
    testing::internal::CaptureStderr();
    EXPECT_EQ(setValue(HKEY_CURRENT_USER, kKey, "Show", REG_SZ, "Evening"),
              ERROR_REGISTRY_CORRUPT);
    EXPECT_FALSE(queryValue(HKEY_CURRENT_USER, kKey, "Show"));
    const std::string reportedAgain = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(reportedAgain, path + ":4:"), 1u) << reportedAgain;
    EXPECT_EQ(readWholeFile(path), otherCorrupt);

    // Repaired by hand, it works again.
    writeWholeFile(path, "Windows Registry Editor Version 5.00\n");
    // The repaired file holds only the signature, which is a valid hive without keys, so this
    // write has to create the whole key path.
    EXPECT_EQ(setValue(HKEY_CURRENT_USER, kKey, "Show", REG_SZ, "Evening"), ERROR_SUCCESS);
    EXPECT_EQ(queryValue(HKEY_CURRENT_USER, kKey, "Show"), (StoredValue{REG_SZ, "Evening"}));
}

// Whatever depth a hand-edited file reaches, it is refused before any tree
// is built from it.
TEST_F(RegistryTest, aKeyTooDeepMakesTheHiveCorruptWhereverItIs)
{
    const std::string path = m_dir.file("user.reg");
    // 513 is the first depth past the limit of 512. 60000 is far beyond it, where work that
    // recursed once per level could exhaust the stack.
    for (const std::size_t levels : {513u, 60000u}) {
        const std::string deep = "Windows Registry Editor Version 5.00\n\n"
                                 "[HKEY_CURRENT_USER\\Software]\n\"V\"=dword:00000001\n"
                                 "[HKEY_CURRENT_USER\\" +
                                 repeatedKeyPath(levels) + "]\n";
        writeWholeFile(path, deep);

        testing::internal::CaptureStderr();
        LONG error = ERROR_SUCCESS;
        EXPECT_FALSE(queryValue(HKEY_CURRENT_USER, "Software", "V", &error)) << levels;
        EXPECT_EQ(error, ERROR_FILE_NOT_FOUND) << levels;
        EXPECT_EQ(setDword(HKEY_CURRENT_USER, "Software", "V", 2), ERROR_REGISTRY_CORRUPT)
            << levels;
        const std::string reported = testing::internal::GetCapturedStderr();

        EXPECT_EQ(countOf(reported, path + ":5:"), 1u) << reported;
        EXPECT_NE(reported.find("512 levels"), std::string::npos) << reported;
        EXPECT_EQ(readWholeFile(path), deep) << levels;
    }
}

TEST_F(RegistryTest, theUsersHiveIsTheOwnersOnlyAndFoldersAreMadeWhenMissing)
{
    TemporaryRegistryDir base;
    const std::string nested = base.file("a/b/registry");
    // The last argument makes setenv replace a value that is already there. From here on the calls
    // must use the nested folder, of which neither "a", "b" nor "registry" exists yet.
    setenv("CALLWRIGHT_REGISTRY_DIR", nested.c_str(), 1);

    ASSERT_EQ(setValue(HKEY_CURRENT_USER, kKey, "Password", REG_SZ, "secret"), ERROR_SUCCESS);
    ASSERT_EQ(setValue(HKEY_LOCAL_MACHINE, kKey, "AdminPass", REG_SZ, "x"), ERROR_SUCCESS);
    // The user's hive holds a password here, so group and others get no access, while the machine
    // hive stays readable for everyone.
    EXPECT_EQ(modeOf(nested + "/user.reg"), 0600u);
    EXPECT_EQ(modeOf(nested + "/machine.reg"), 0644u);

    // A rewrite keeps the permissions the file has.
    ASSERT_EQ(chmod((nested + "/machine.reg").c_str(), 0664), 0);
    ASSERT_EQ(setValue(HKEY_LOCAL_MACHINE, kKey, "AdminPass", REG_SZ, "y"), ERROR_SUCCESS);
    EXPECT_EQ(modeOf(nested + "/machine.reg"), 0664u);
}

TEST_F(RegistryTest, aHiveFileNobodyMayWriteRefusesEveryChange)
{
    ASSERT_EQ(setValue(HKEY_LOCAL_MACHINE, kKey, "ConfigLocation", REG_DWORD, dwordBytes(1)),
              ERROR_SUCCESS);
    const std::string path = m_dir.file("machine.reg");
    // The mode is changed only after the hive has been written, as the reads below need a value to
    // find.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const std::string before = readWholeFile(path);

    ScopedKey readOnly;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey.c_str(), 0, KEY_READ, &readOnly),
              ERROR_SUCCESS);
    EXPECT_EQ(queryValue(HKEY_LOCAL_MACHINE, kKey, "ConfigLocation"),
              (StoredValue{REG_DWORD, dwordBytes(1)}));

    ScopedKey writable;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey.c_str(), 0, KEY_WRITE, &writable),
              ERROR_ACCESS_DENIED);
    // Opening the hive itself to create subkeys is refused too, so a reader
    // that creates its key first learns at once that it may not.
    ScopedKey hive;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, nullptr, 0, KEY_CREATE_SUB_KEY, &hive),
              ERROR_ACCESS_DENIED);
    ScopedKey existing;
    DWORD disposition = 0;
    // RegCreateKeyExA on a key that exists only opens it, so with read access it must work on a
    // read-only hive. The disposition confirms that nothing was created.
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey.c_str(), 0, nullptr, 0, KEY_READ, nullptr,
                              &existing, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(setDword(HKEY_LOCAL_MACHINE, kKey, "ConfigLocation", 0), ERROR_ACCESS_DENIED);
    EXPECT_EQ(setDword(HKEY_LOCAL_MACHINE, kKey + "\\New", "V", 0), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software"), ERROR_ACCESS_DENIED);
    // The value does not exist, yet the answer is the denied access and not a missing value:
    // permission is settled before the lookup.
    EXPECT_EQ(RegDeleteValueA(HKEY_LOCAL_MACHINE, "Missing"), ERROR_ACCESS_DENIED);

    EXPECT_EQ(readWholeFile(path), before);
}

// A hive made by root has a lock file only root may write; a user who was
// given the hive itself must still be able to change it.
TEST_F(RegistryTest, aLockFileTheWriterMayOnlyReadStillLocks)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    ASSERT_EQ(setDword(HKEY_LOCAL_MACHINE, kKey, "V", 1), ERROR_SUCCESS);
    const std::string hive = m_dir.file("machine.reg");
    // The lock file belongs to root and gives others read permission only, which is the state this
    // test is about. Only the hive itself is handed over below.
    ASSERT_EQ(modeOf(hive + ".lock"), 0644u);
    const uid_t nobody = 65534;
    // The other user needs write and search permission on the folder as well, which the child
    // checks before it tries the change.
    ASSERT_EQ(chmod(m_dir.path().c_str(), 0777), 0);
    ASSERT_EQ(chown(hive.c_str(), nobody, nobody), 0);

    constexpr int kCannotReachFolder = 2;
    // A process that has given up root cannot take it back, so the switch happens in a child and
    // the test process keeps its rights.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The order matters: once setuid has dropped root, the process may no longer change its
        // groups. The child leaves through _exit so that it does not run the test program's own
        // exit handlers.
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(1);
        // A parent of the temporary folder may be closed to this user whatever the folder's own
        // mode says. That gets its own exit code, so the parent process skips the test instead of
        // failing it.
        if (access(m_dir.path().c_str(), W_OK | X_OK) != 0)
            _exit(kCannotReachFolder);
        _exit(setDword(HKEY_LOCAL_MACHINE, kKey, "V", 2) == ERROR_SUCCESS ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotReachFolder)
        GTEST_SKIP() << "the temporary folder is out of the other user's reach";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent wrote 1 and the child 2, so this also shows that the parent picks up the other
    // process's change.
    EXPECT_EQ(queryValue(HKEY_LOCAL_MACHINE, kKey, "V"), (StoredValue{REG_DWORD, dwordBytes(2)}));
}

TEST_F(RegistryTest, aFolderNobodyMayWriteRefusesANewHive)
{
    ASSERT_EQ(chmod(m_dir.path().c_str(), 0555), 0);
    EXPECT_EQ(setDword(HKEY_CURRENT_USER, kKey, "V", 1), ERROR_ACCESS_DENIED);
    // The failed write must not leave its key visible to later reads in this process, nor, as
    // checked next, an empty file on disk.
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software"));
    EXPECT_NE(access(m_dir.file("user.reg").c_str(), F_OK), 0);
}

// Each round rewrites the hive with a file of the same size, often within one
// tick of the file system's clock; the cached copy must never be taken for it.
TEST_F(RegistryTest, anotherProcessesChangeIsSeenAtTheNextRead)
{
    ASSERT_EQ(setValue(HKEY_CURRENT_USER, kKey, "Show", REG_SZ, "round000"), ERROR_SUCCESS);
    for (int round = 1; round <= 40; ++round) {
        // This read comes before the fork so that the parent has already loaded the previous
        // round's hive when the child replaces it.
        ASSERT_TRUE(queryValue(HKEY_CURRENT_USER, kKey, "Show"));
        char text[16];
        // Three padded digits keep every text at eight characters, from "round001" to "round040",
        // so the file size gives no hint of the change.
        std::snprintf(text, sizeof text, "round%03d", round);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0)
            _exit(setValue(HKEY_CURRENT_USER, kKey, "Show", REG_SZ, text) == ERROR_SUCCESS ? 0 : 1);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_EQ(queryValue(HKEY_CURRENT_USER, kKey, "Show"), (StoredValue{REG_SZ, text}))
            << "round " << round;
    }
}

} // namespace
