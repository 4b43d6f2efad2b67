// Several processes on one hive: concurrent writers, and writers killed in
// the middle of a write.

#include "platform/registry/HiveText.h"
#include "platform/registry/Registry.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace {

// Runs `body` in a child process that waits for start(). The start is a byte
// on a pipe rather than its closing: a child forked later holds a copy of the
// pipe, so the closing would not reach this child before that one ends.
class GatedChild {
public:
    template <typename Body>
    explicit GatedChild(Body body)
    {
        int gate[2];
        if (pipe(gate) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(gate[1]);
            char byte = 0;
            while (read(gate[0], &byte, 1) < 0) {
            }
            _exit(body());
        }
        close(gate[0]);
        m_gate = gate[1];
    }

    void start()
    {
        const char go = 1;
        while (write(m_gate, &go, 1) < 0) {
        }
        close(m_gate);
        m_gate = -1;
    }

    // The child's exit code, or -1 when it did not exit normally.
    int wait()
    {
        int status = 0;
        if (m_pid <= 0 || waitpid(m_pid, &status, 0) != m_pid)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_gate = -1;
};

int writeValues(const std::string& prefix, int count)
{
    ScopedKey key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return 2;
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i);
        const std::string data = dwordBytes(static_cast<DWORD>(i));
        if (RegSetValueExA(key, name.c_str(), 0, REG_DWORD,
                           reinterpret_cast<const BYTE*>(data.data()), 4) != ERROR_SUCCESS)
            return 3;
    }
    return 0;
}

TEST_F(RegistryTest, twoProcessesWritingAtOnceLoseNoValue)
{
    constexpr int kEach = 1000;
    GatedChild first([] { return writeValues("first", kEach); });
    GatedChild second([] { return writeValues("second", kEach); });
    first.start();
    second.start();
    ASSERT_EQ(first.wait(), 0);
    ASSERT_EQ(second.wait(), 0);

    ScopedKey key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    int found = 0;
    for (const char* prefix : {"first", "second"}) {
        for (int i = 0; i < kEach; ++i) {
            DWORD number = 0;
            DWORD size = sizeof number;
            const std::string name = prefix + std::to_string(i);
            if (RegQueryValueExA(key, name.c_str(), nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(&number), &size) == ERROR_SUCCESS &&
                number == static_cast<DWORD>(i))
                ++found;
        }
    }
    EXPECT_EQ(found, 2 * kEach);
}

// A writer that never stops: a counter, and a text whose length changes with
// it, beside enough other values that every write takes a while.
[[noreturn]] void writeForever(DWORD start)
{
    ScopedKey key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        _exit(2);
    for (DWORD counter = start;; ++counter) {
        const std::string text(counter % 300, static_cast<char>('a' + counter % 26));
        if (RegSetValueExA(key, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                           static_cast<DWORD>(text.size())) != ERROR_SUCCESS ||
            RegSetValueExA(key, "Counter", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&counter),
                           4) != ERROR_SUCCESS)
            _exit(3);
    }
}

struct timespec modifiedTime(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return {};
    return status.st_mtim;
}

bool sameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Polls until the condition holds or ten seconds have passed.
template <typename Condition>
bool waitFor(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
    }
    return true;
}

TEST_F(RegistryTest, aWriterKilledAtAnyPointLeavesAHiveThatParses)
{
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(setDword(HKEY_CURRENT_USER, kKey + "\\Ballast", "Value" + std::to_string(i), i),
                  ERROR_SUCCESS);
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, kKey, "Counter", 0), ERROR_SUCCESS);
    const std::string hive = m_dir.file("user.reg");
    const std::string temporary = hive + ".tmp";
    std::mt19937 random(12345);
    DWORD counter = 0;

    for (int round = 0; round < 60; ++round) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0)
            writeForever(counter + 1);

        // Let the writer finish a few writes, then kill it at a moment chosen
        // by what it is doing: just after a rename, or while the temporary
        // file exists (written, being flushed, or about to be renamed).
        const int writes = 1 + static_cast<int>(random() % 3);
        for (int w = 0; w < writes; ++w) {
            const struct timespec before = modifiedTime(hive);
            ASSERT_TRUE(waitFor([&] { return !sameTime(modifiedTime(hive), before); }));
        }
        if (random() % 2 == 0) {
            ASSERT_TRUE(waitFor([&] { return access(temporary.c_str(), F_OK) == 0; }));
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed with " << WEXITSTATUS(status);

        const std::string text = readWholeFile(hive);
        const auto parsed = registry::parseHive("HKEY_CURRENT_USER", text);
        ASSERT_TRUE(std::holds_alternative<registry::HiveKey>(parsed)) << "round " << round;
        const auto stored = queryValue(HKEY_CURRENT_USER, kKey, "Counter");
        ASSERT_TRUE(stored);
        DWORD now = 0;
        std::memcpy(&now, stored->data.data(), 4);
        EXPECT_GE(now, counter) << "round " << round;
        counter = now;
    }
    EXPECT_TRUE(queryValue(HKEY_CURRENT_USER, kKey + "\\Ballast", "Value199"));
}

} // namespace
