#pragma once

// ComModule: the count of objects and locks of one in-process server module, from
// which its DllCanUnloadNow answers: the module may be unloaded only while nothing
// of it is in use. One per module, a global of the module:
//
//   com::ComModule g_module;
//   extern "C" HRESULT DllCanUnloadNow() { return g_module.canUnloadNow(); }
//
// Every object the module hands out holds a ModuleLock for its lifetime (the
// classes made by com::ObjectFactory take the module in their constructor for
// this), and so do the class factories and LockServer.
//
// Thread: any; the count is atomic.

#include "platform/com/HResult.h"

#include <atomic>

namespace com {

class ComModule {
public:
    void lock() { ++m_locks; }
    void unlock() { --m_locks; }
    LONG lockCount() const { return m_locks; }
    // S_OK when nothing holds the module, else S_FALSE.
    HRESULT canUnloadNow() const { return m_locks == 0 ? S_OK : S_FALSE; }

private:
    std::atomic<LONG> m_locks{0};
};

// Holds its module for as long as it lives.
class ModuleLock {
public:
    explicit ModuleLock(ComModule& module)
        : m_module(module) {
        m_module.lock();
    }
    ModuleLock(const ModuleLock&) = delete;
    ModuleLock& operator=(const ModuleLock&) = delete;
    ~ModuleLock() { m_module.unlock(); }

    ComModule& module() const { return m_module; }

private:
    ComModule& m_module;
};

} // namespace com
