// regsvr, run as its users run it: a process with a module path, its exit code
// and its messages.

#include "platform/com/Classes.h"
#include "tests/platform/com/ComTestSupport.h"
#include "tests/platform/com/TestServerInterfaces.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The three paths are macros that the build has to define.
const char* const kRegsvr = CALLWRIGHT_REGSVR;
const char* const kServerPath = CALLWRIGHT_TEST_SERVER;
const char* const kEmptyModulePath = CALLWRIGHT_EMPTY_MODULE;

struct RegsvrRun {
    // Stays -1 if the process could not be started or did not exit normally. Real exit codes run
    // from 0 to 255, so the two cannot be confused.
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class RegsvrTest : public ::testing::Test {
protected:
    // Runs regsvr with args, the private registry and extraEnvironment.
    RegsvrRun regsvr(std::vector<std::string> args,
                     std::vector<std::string> extraEnvironment = {}) {
        // Both files are reused by later runs in the same test; O_TRUNC below empties them, so a
        // run never shows the output of the one before.
        const auto outPath = registry.dir() / "out.txt";
        const auto errPath = registry.dir() / "err.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);

        // The extra entries come before the inherited ones, so a lookup that scans from the front,
        // as getenv commonly does, finds them first if a name occurs twice.
        std::vector<std::string> environment = std::move(extraEnvironment);
        for (char** entry = environ; *entry; ++entry)
            environment.emplace_back(*entry); // CALLWRIGHT_REGISTRY_DIR included
        // By convention argv[0] is the program itself, so the caller's arguments start at index 1.
        args.insert(args.begin(), kRegsvr);
        std::vector<char*> argv;
        // The pointers refer into the strings of args, so they are collected only after the
        // insertion above, which may move those strings. Neither args nor environment may change
        // until posix_spawn has returned.
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        RegsvrRun run;
        pid_t pid = 0;
        // posix_spawn returns the error number itself, with 0 for success. The file actions are
        // destroyed either way.
        const int spawned = posix_spawn(&pid, kRegsvr, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0);
        if (spawned != 0)
            return run;
        int status = 0;
        // Waiting first means the child has finished writing before its two files are read. It
        // also reaps the child.
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = contentsOf(outPath);
        run.err = contentsOf(errPath);
        return run;
    }

    // Looks the class up in this process by its version-independent ProgID, so it passes only if
    // what regsvr wrote in another process can be read here and leads to the test class.
    static bool isRegistered() {
        CLSID clsid{};
        return CLSIDFromProgID(kTestSourceIndependentProgIdWide, &clsid) == S_OK &&
               clsid == CLSID_TestSource;
    }

    comtest::TemporaryRegistry registry;
};

TEST_F(RegsvrTest, registersAndUnregistersAModule) {
    const RegsvrRun registered = regsvr({kServerPath});
    EXPECT_EQ(registered.exitCode, 0) << registered.err;
    EXPECT_NE(registered.out.find("DllRegisterServer"), std::string::npos) << registered.out;
    EXPECT_NE(registered.out.find("succeeded"), std::string::npos) << registered.out;
    EXPECT_TRUE(registered.err.empty()) << registered.err;
    EXPECT_TRUE(isRegistered());

    const RegsvrRun unregistered = regsvr({"-u", kServerPath});
    EXPECT_EQ(unregistered.exitCode, 0) << unregistered.err;
    EXPECT_NE(unregistered.out.find("DllUnregisterServer"), std::string::npos) << unregistered.out;
    EXPECT_FALSE(isRegistered());
}

// The exit code tells the stages apart: 1 for bad usage, 3 for a module that does not load, 4 for
// a missing entry point and 5 for an entry point that fails. In the last case the variable makes
// the server return E_UNEXPECTED, which is the 0x8000FFFF in the message. Errors must go to stderr
// and leave stdout empty.
TEST_F(RegsvrTest, saysWhatWentWrong) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> environment;
        int exitCode;
        const char* message;
    } cases[] = {
        {"no module", {}, {}, 1, "usage: regsvr [-u] MODULE"},
        {"unknown option", {"-x", kServerPath}, {}, 1, "usage: regsvr [-u] MODULE"},
        {"module not found", {"/nonexistent/libnothing.so"}, {}, 3, "failed to load"},
        {"entry point not found", {kEmptyModulePath}, {}, 4, "entry point DllRegisterServer"},
        {"entry point not found", {"-u", kEmptyModulePath}, {}, 4, "DllUnregisterServer"},
        {"call failed",
         {kServerPath},
         {std::string(kFailRegistrationVariable) + "=1"},
         5,
         "failed with HRESULT 0x8000FFFF"},
    };
    for (const auto& c : cases) {
        const RegsvrRun run = regsvr(c.args, c.environment);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << c.name << ": " << run.out;
    }
    // Checked after the whole table, so a failing run that still registered the class would show
    // here.
    EXPECT_FALSE(isRegistered());
}

} // namespace
