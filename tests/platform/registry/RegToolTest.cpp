// The reg tool end to end, run as a separate program on a temporary registry.

#include "platform/registry/Registry.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// Starts the reg tool as a separate program for each command and checks its exit code, its output
// and what it did to the registry. Each run passes its arguments and any answer for stdin,
// collects both output streams until they close, and then takes the exit code. The test process
// reads and writes the same temporary registry through the registry calls, so it can prepare keys
// before a run and inspect them afterwards. Files are also compared byte for byte, since failed
// commands must leave them alone and an export has to import back unchanged.
extern char** environ;

namespace {

struct RegRun {
    // Stays at -1 when the tool could not be started or did not exit by itself, which no real exit
    // code can equal.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the tool with the arguments, feeding `input` to its stdin.
RegRun runReg(const std::vector<std::string>& arguments, const std::string& input = "")
{
    // In each pair, index 0 is the reading end and index 1 the writing end. The tool reads from in
    // and writes to out and err; the test holds the opposite ends.
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // The actions run in the order they were added, so the ends are closed only after they have
    // been copied to 0, 1 and 2. If the tool kept in[1], it would hold its own stdin open and
    // never see its end.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
        posix_spawn_file_actions_addclose(&actions, fd);

    // argv needs pointers to writable characters, which these strings own. The list must not
    // change once the pointers are taken, as growing it could move the strings.
    std::vector<std::string> words = {REG_TOOL};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Passing environ hands the test's environment variables on to the tool. A failure comes back
    // as a nonzero return value, not as -1.
    const int spawned = posix_spawn(&pid, REG_TOOL, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    // The test must give up its copies of the writing ends, or the reads below would never reach
    // the end of the output.
    close(out[1]);
    close(err[1]);
    RegRun run;
    if (spawned == 0) {
        // The whole input is written before any output is read, so it has to be short enough for
        // the pipe to hold, as the one-word answers here are.
        [[maybe_unused]] const ssize_t written = write(in[1], input.data(), input.size());
    }
    // Closing the writing end lets the tool see the end of its input, so a prompt without an
    // answer does not wait forever.
    close(in[1]);

    // Both pipes are drained together, so a full one never blocks the tool.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    // Counts the streams that have not ended yet; with no tool running there is nothing to wait
    // for.
    int open = spawned == 0 ? 2 : 0;
    // The time limit of 30 seconds applies to each wait, not to the whole run, so output that
    // keeps coming is read to its end.
    while (open > 0 && poll(fds, 2, 30000) > 0) {
        for (int i = 0; i < 2; ++i) {
            // Tests for any event and not just POLLIN, because a closed pipe may report only a
            // hang-up; the read that follows then returns 0 and ends the stream.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
            if (count <= 0) {
                // poll skips negative descriptors, which takes this stream out of the set. out[0]
                // and err[0] keep their numbers for the closing below.
                fds[i].fd = -1;
                --open;
            } else {
                sinks[i]->append(buffer, static_cast<std::size_t>(count));
            }
        }
    }
    close(out[0]);
    close(err[0]);
    int status = 0;
    // A tool that was killed by a signal has no exit code, so the result stays -1 and fails every
    // comparison in these tests.
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class RegToolTest : public RegistryTest {};

TEST_F(RegToolTest, addsAndListsTextsAndNumbers)
{
    const std::string key = "HKCU\\Software\\Orvane Systems\\Scora";
    EXPECT_EQ(runReg({"add", key, "/v", "Server", "/d", "127.0.0.1:9998"}).exitCode, 0);
    // Given in decimal and listed in hexadecimal: 300 is 256 + 44, so the query prints 0x12c.
    EXPECT_EQ(runReg({"add", key, "/v", "Grid Height", "/t", "REG_DWORD", "/d", "300"}).exitCode,
              0);
    // The type may be written in lower case and the number in hexadecimal; this is the largest one
    // 32 bits can hold.
    EXPECT_EQ(runReg({"add", key, "/v", "Hybrid Mode", "/t", "reg_dword", "/d", "0xffffffff"})
                  .exitCode,
              0);
    EXPECT_EQ(runReg({"add", key, "/ve", "/d", "default"}).exitCode, 0);
    // Without a value the command creates only the key, which the listing then shows as a subkey.
    EXPECT_EQ(runReg({"add", key + "\\Permissions"}).exitCode, 0);

    // The long root name and the lower-case path must reach the key that was added with the short
    // name and mixed case.
    const RegRun listing = runReg({"query", "HKEY_CURRENT_USER\\software\\orvane systems\\scora"});
    EXPECT_EQ(listing.exitCode, 0) << listing.err;
    EXPECT_TRUE(has(listing.out, "    Server    REG_SZ    127.0.0.1:9998\n")) << listing.out;
    EXPECT_TRUE(has(listing.out, "    Grid Height    REG_DWORD    0x12c\n")) << listing.out;
    EXPECT_TRUE(has(listing.out, "    Hybrid Mode    REG_DWORD    0xffffffff\n")) << listing.out;
    EXPECT_TRUE(has(listing.out, "    (Default)    REG_SZ    default\n")) << listing.out;
    EXPECT_TRUE(has(listing.out, "\\Permissions\n")) << listing.out;

    const RegRun one = runReg({"query", key, "/v", "SERVER"});
    EXPECT_EQ(one.exitCode, 0);
    // The query asked for SERVER, but the output carries the spelling that was stored.
    EXPECT_TRUE(has(one.out, "    Server    REG_SZ    127.0.0.1:9998\n")) << one.out;

    // Texts are stored without a terminating NUL, as the desk stores them.
    EXPECT_EQ(queryValue(HKEY_CURRENT_USER, "Software\\Orvane Systems\\Scora", "Server"),
              (StoredValue{REG_SZ, "127.0.0.1:9998"}));
}

TEST_F(RegToolTest, consoleTextsAreUtf8AndTheRegistrysAnsi)
{
    // The two bytes C3 AB on the command line become the single byte EB in the registry, and C3 A9
    // becomes E9. The hive file and the tool's output are UTF-8 again, so the checks cover each
    // direction of the conversion, for names as well as data.
    ASSERT_EQ(runReg({"add", "HKLM\\Software\\Shows", "/v", "Zo\xC3\xAB", "/d", "caf\xC3\xA9"})
                  .exitCode,
              0);
    EXPECT_EQ(queryValue(HKEY_LOCAL_MACHINE, "Software\\Shows", "Zo\xEB"),
              (StoredValue{REG_SZ, "caf\xE9"}));
    EXPECT_TRUE(has(readWholeFile(m_dir.file("machine.reg")), "\"Zo\xC3\xAB\"=\"caf\xC3\xA9\""));
    EXPECT_TRUE(has(runReg({"query", "HKLM\\Software\\Shows"}).out,
                    "    Zo\xC3\xAB    REG_SZ    caf\xC3\xA9\n"));
}

TEST_F(RegToolTest, failuresExitWithOneAndSayWhy)
{
    // The cases cover missing keys, unknown roots, bad numbers, unsupported types, incomplete or
    // unknown commands and an unreadable file. They all share exit code 1, so the message is what
    // tells them apart.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"query", "HKCU\\Software\\Missing"}, "unable to find"},
        {{"query", "HKXX\\Software"}, "Invalid key name"},
        {{"add", "HKCU\\Software\\X", "/v", "N", "/t", "REG_DWORD", "/d", "-1"}, "number"},
        {{"add", "HKCU\\Software\\X", "/v", "N", "/t", "REG_BINARY", "/d", "00"}, "Invalid type"},
        {{"add", "HKCU\\Software\\X", "/d", "no value named"}, "Invalid syntax"},
        {{"delete", "HKCU", "/f"}, "root key"},
        {{"frobnicate"}, "Invalid syntax"},
        {{}, "Invalid syntax"},
        {{"import", "/nonexistent/file.reg"}, "Unable to read"},
    };
    for (const auto& c : cases) {
        const RegRun run = runReg(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.message;
        EXPECT_TRUE(has(run.err, "ERROR: ")) << run.err;
        EXPECT_TRUE(has(run.err, c.message)) << run.err;
    }
    // The arguments must be checked before the key is created: three of the commands above name
    // this key and fail, and none may leave it behind.
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\X"));
}

TEST_F(RegToolTest, deletingAsksUnlessForcedAndRemovesTheWholeKey)
{
    // The value lies two levels below the key to be deleted, so the delete has to take along keys
    // that have subkeys of their own.
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, "Software\\Scora\\Color\\Line0", "FontBold", 1),
              ERROR_SUCCESS);
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, "Software\\Scora", "Screen Mode", 1), ERROR_SUCCESS);

    const RegRun declined = runReg({"delete", "HKCU\\Software\\Scora"}, "no\n");
    // Declining counts as a failure for the exit code, so a script can tell that nothing was
    // deleted.
    EXPECT_EQ(declined.exitCode, 1);
    EXPECT_TRUE(has(declined.out, "(Yes/No)?")) << declined.out;
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "Software\\Scora\\Color\\Line0"));

    // With /v only the value goes. The key has to remain, as the next command deletes it.
    EXPECT_EQ(runReg({"delete", "HKCU\\Software\\Scora", "/v", "Screen Mode", "/f"}).exitCode, 0);
    EXPECT_FALSE(queryValue(HKEY_CURRENT_USER, "Software\\Scora", "Screen Mode"));

    EXPECT_EQ(runReg({"delete", "HKCU\\Software\\Scora"}, "yes\n").exitCode, 0);
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\Scora"));
    // Only the named key and what lies below it are removed, not its parent, even though that is
    // empty now.
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "Software"));
}

TEST_F(RegToolTest, addingOverAnExistingValueAsksUnlessForced)
{
    // The value does not exist yet, so this add succeeds without being given an answer.
    ASSERT_EQ(runReg({"add", "HKCU\\Software\\Scora", "/v", "Show", "/d", "Morning"}).exitCode, 0);
    // The first letter is enough as an answer. The old text must survive the refusal.
    EXPECT_EQ(runReg({"add", "HKCU\\Software\\Scora", "/v", "Show", "/d", "Evening"}, "n\n")
                  .exitCode,
              1);
    EXPECT_EQ(queryValue(HKEY_CURRENT_USER, "Software\\Scora", "Show"),
              (StoredValue{REG_SZ, "Morning"}));
    EXPECT_EQ(runReg({"add", "HKCU\\Software\\Scora", "/v", "Show", "/d", "Evening", "/f"})
                  .exitCode,
              0);
    EXPECT_EQ(queryValue(HKEY_CURRENT_USER, "Software\\Scora", "Show"),
              (StoredValue{REG_SZ, "Evening"}));
}

TEST_F(RegToolTest, anExportImportsBackToTheSameHive)
{
    // The quote and the backslash both have a meaning in the file format, so they only survive if
    // export and import escape them alike.
    ASSERT_EQ(setValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvane Systems\\Scora", "AdminPass", REG_SZ,
                       "p\"w\\d"),
              ERROR_SUCCESS);
    // The length is given because the text ends in a zero byte, which would be lost if the string
    // were built from the literal alone. That byte must come through the round trip too.
    ASSERT_EQ(setValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvane Systems\\Scora", "Raw", REG_SZ,
                       std::string("ab\0", 3)),
              ERROR_SUCCESS);
    ScopedKey classed;
    // The class of a key is kept in the file as well, so the comparison also covers a key that has
    // a class but no values.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvane Systems\\Scora\\Sub", 0,
                              "cls?", 0, KEY_READ, nullptr, &classed, nullptr),
              ERROR_SUCCESS);
    const std::string hive = m_dir.file("machine.reg");
    const std::string before = readWholeFile(hive);
    const std::string exported = m_dir.file("export.reg");

    ASSERT_EQ(runReg({"export", "HKLM", exported}).exitCode, 0);
    // Exporting a whole root gives exactly the bytes of its hive file, so the two can be compared
    // without parsing.
    EXPECT_EQ(readWholeFile(exported), before);
    // The import must start from a registry without these keys; otherwise an import that did
    // nothing would pass.
    ASSERT_EQ(runReg({"delete", "HKLM\\SOFTWARE", "/f"}).exitCode, 0);
    ASSERT_EQ(runReg({"import", exported}).exitCode, 0);
    EXPECT_EQ(readWholeFile(hive), before);

    // The target exists from the first export, so the tool asks before replacing it. The narrower
    // export would have other contents, which makes an overwrite visible.
    EXPECT_EQ(runReg({"export", "HKLM\\SOFTWARE", exported}, "no\n").exitCode, 1);
    EXPECT_EQ(readWholeFile(exported), before);
}

TEST_F(RegToolTest, aBrokenImportFileChangesNothingAndNamesItsLine)
{
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, "Software\\Scora", "V", 1), ERROR_SUCCESS);
    const std::string before = readWholeFile(m_dir.file("user.reg"));
    const std::string file = m_dir.file("broken.reg");
    // The fourth line is valid and would turn V from 1 into 2; the error is on the fifth. An
    // import that applied lines as it read them would have changed V by then, so the whole file
    // has to be parsed first.
    writeWholeFile(file, "Windows Registry Editor Version 5.00\n\n"
                         "[HKEY_CURRENT_USER\\Software\\Scora]\n"
                         "\"V\"=dword:00000002\n"
                         "\"W\"=dword:zz\n");
    const RegRun run = runReg({"import", file});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(has(run.err, file + ":5:")) << run.err;
    EXPECT_EQ(readWholeFile(m_dir.file("user.reg")), before);
}

// Keys past 512 levels, in a hive file, an import file or on the command line,
// are refused, each the way a wrong file or argument is.
TEST_F(RegToolTest, keysTooDeepAreRefusedWithoutCrashingOrWriting)
{
    const std::string hive = m_dir.file("user.reg");
    const std::string header = "Windows Registry Editor Version 5.00\n\n";
    const std::string deepSection = "[HKEY_CURRENT_USER\\" + repeatedKeyPath(60000) + "]\n";
    const std::string hiveText =
        header + "[HKEY_CURRENT_USER\\Software\\Scora]\n\"V\"=dword:00000001\n\n" + deepSection;
    writeWholeFile(hive, hiveText);
    const std::string import = m_dir.file("deep.reg");
    writeWholeFile(import, header + deepSection);

    // The commands that take the deep path as an argument use HKLM, because the user's hive is
    // corrupt in this test and would give its own error first.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"query", "HKCU\\Software\\Scora"}, hive + ":6: the key lies more than 512 levels"},
        {{"add", "HKCU\\Software\\Scora", "/v", "W", "/d", "x", "/f"}, "corrupt"},
        {{"import", import}, import + ":3: the key lies more than 512 levels"},
        {{"add", "HKLM\\" + repeatedKeyPath(513)}, "The parameter is incorrect"},
        {{"add", "HKLM\\" + repeatedKeyPath(20000)}, "The parameter is incorrect"},
        {{"query", "HKLM\\" + repeatedKeyPath(20000)}, "The parameter is incorrect"},
    };
    for (const auto& c : cases) {
        const RegRun run = runReg(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.message;
        // The paths run to tens of thousands of characters, so only the start of the output is
        // shown on failure.
        EXPECT_TRUE(has(run.err, c.message)) << run.err.substr(0, 400);
    }
    EXPECT_EQ(readWholeFile(hive), hiveText);
    // No part of the refused paths may have been created, not even their first key.
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "k"));
}

TEST_F(RegToolTest, theDeepestTreeIsListedExportedAndImportedBack)
{
    const std::string path = repeatedKeyPath(512);
    ASSERT_EQ(setValue(HKEY_CURRENT_USER, path, "V", REG_SZ, "bottom"), ERROR_SUCCESS);
    const std::string hive = m_dir.file("user.reg");
    const std::string before = readWholeFile(hive);
    const std::string exported = m_dir.file("export.reg");

    const RegRun listing = runReg({"query", "HKCU\\" + path});
    EXPECT_EQ(listing.exitCode, 0) << listing.err;
    EXPECT_TRUE(has(listing.out, "    V    REG_SZ    bottom\n")) << listing.out.substr(0, 400);
    ASSERT_EQ(runReg({"export", "HKCU", exported}).exitCode, 0);
    // Like the smaller export above, this one must equal the hive byte for byte, now at the
    // greatest depth allowed.
    EXPECT_EQ(readWholeFile(exported), before);
    // Only the lowest levels are made again: each new key rewrites the hive.
    const std::string lowest = repeatedKeyPath(500);
    // Deleting the key at level 500 removes levels 500 to 512, so the import has 13 keys to make
    // instead of 512.
    ASSERT_EQ(runReg({"delete", "HKCU\\" + lowest, "/f"}).exitCode, 0);
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, lowest));
    ASSERT_EQ(runReg({"import", exported}).exitCode, 0);
    EXPECT_EQ(readWholeFile(hive), before);
}

TEST_F(RegToolTest, aHiveThatMayNotBeWrittenIsAnAccessDenied)
{
    ASSERT_EQ(setDword(HKEY_LOCAL_MACHINE, "SOFTWARE\\Scora", "ConfigLocation", 1), ERROR_SUCCESS);
    ASSERT_EQ(chmod(m_dir.file("machine.reg").c_str(), 0444), 0);
    // With /f there is no question about the existing value, so the failure can only come from the
    // write itself.
    const RegRun run = runReg({"add", "HKLM\\SOFTWARE\\Scora", "/v", "ConfigLocation", "/t",
                               "REG_DWORD", "/d", "0", "/f"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(has(run.err, "Access is denied")) << run.err;
    // Reading must go on working: the mode takes away the right to write, not the right to read.
    EXPECT_EQ(runReg({"query", "HKLM\\SOFTWARE\\Scora", "/v", "ConfigLocation"}).exitCode, 0);
}

} // namespace
