#pragma once

// Helpers shared by the COM tests: calling through IDispatch with arguments in
// declared order, a private registry, and waiting for a condition with a bound.

#include "platform/com/Dispatch.h"
#include "platform/com/VariantValue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace comtest {

inline constexpr auto kPatience = std::chrono::seconds(10);

// Invoke as a method, args in declared order.
inline HRESULT invoke(IDispatch& object, DISPID member, std::vector<com::VariantValue> args,
                      UINT* argumentError = nullptr, VARIANT* result = nullptr) {
    std::vector<VARIANT> reversed;
    for (auto it = args.rbegin(); it != args.rend(); ++it)
        reversed.push_back(it->variant()); // borrowed: args own the texts
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    return object.Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result,
                         nullptr, argumentError);
}

// Points CALLWRIGHT_REGISTRY_DIR at a fresh folder for the test's lifetime. Set
// before any thread starts, so nobody reads the environment meanwhile.
class TemporaryRegistry {
public:
    TemporaryRegistry() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "callwright-com-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "mkdtemp failed";
        m_dir = pattern;
        if (const char* old = std::getenv("CALLWRIGHT_REGISTRY_DIR"))
            m_previous = old;
        setenv("CALLWRIGHT_REGISTRY_DIR", m_dir.c_str(), 1);
    }
    TemporaryRegistry(const TemporaryRegistry&) = delete;
    TemporaryRegistry& operator=(const TemporaryRegistry&) = delete;
    ~TemporaryRegistry() {
        if (m_previous)
            setenv("CALLWRIGHT_REGISTRY_DIR", m_previous->c_str(), 1);
        else
            unsetenv("CALLWRIGHT_REGISTRY_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    const std::filesystem::path& dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
    std::optional<std::string> m_previous;
};

// A counter that other threads bump and the test waits on.
class Signal {
public:
    void raise() {
        std::lock_guard guard(m_mutex);
        ++m_count;
        m_changed.notify_all();
    }
    // True once the count has reached at least count, false after kPatience.
    bool waitFor(int count) {
        std::unique_lock guard(m_mutex);
        return m_changed.wait_for(guard, kPatience, [&] { return m_count >= count; });
    }
    int count() const {
        std::lock_guard guard(m_mutex);
        return m_count;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count = 0;
};

} // namespace comtest
