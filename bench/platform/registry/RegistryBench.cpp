// The registry's cost per call on a hive of realistic size: a read as the
// desk's wrappers do it (open, query, close) and a REG_DWORD write.

#include "platform/registry/Registry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

const char* const kKey = "Software\\Orvane Systems\\Scora";
constexpr int kValues = 2000;

// A hive of kValues values in one key, in a folder of its own.
class BenchmarkHive {
public:
    BenchmarkHive()
    {
        const char* base = std::getenv("CALLWRIGHT_BENCH_DIR");
        std::string pattern =
            (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
            "callwright-registry-bench-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_folder = pattern;
        setenv("CALLWRIGHT_REGISTRY_DIR", m_folder.c_str(), 1);

        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr);
        for (int i = 0; i < kValues; ++i) {
            const std::string name = "Value " + std::to_string(i);
            const std::string text = "some setting text " + std::to_string(i);
            RegSetValueExA(key, name.c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(text.data()),
                           static_cast<DWORD>(text.size()));
        }
        RegCloseKey(key);
    }

    ~BenchmarkHive()
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

private:
    std::filesystem::path m_folder;
};

BenchmarkHive& hive()
{
    static BenchmarkHive instance;
    return instance;
}

void openQueryClose(benchmark::State& state)
{
    hive();
    for (auto _ : state) {
        HKEY key = nullptr;
        char buffer[64];
        DWORD size = sizeof buffer;
        DWORD type = 0;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS ||
            RegQueryValueExA(key, "Value 1234", nullptr, &type, reinterpret_cast<BYTE*>(buffer),
                             &size) != ERROR_SUCCESS) {
            state.SkipWithError("query failed");
            break;
        }
        RegCloseKey(key);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(openQueryClose);

void setDword(benchmark::State& state)
{
    hive();
    HKEY key = nullptr;
    RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_ALL_ACCESS, &key);
    DWORD counter = 0;
    for (auto _ : state) {
        ++counter; // a new number each time, so that every call writes the file
        if (RegSetValueExA(key, "Counter", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&counter),
                           sizeof counter) != ERROR_SUCCESS) {
            state.SkipWithError("write failed");
            break;
        }
    }
    RegCloseKey(key);
}
BENCHMARK(setDword)->Unit(benchmark::kMillisecond);

} // namespace
