#pragma once

// InprocModule: one loaded in-process server module: its dlopen handle and its
// entry points. The process keeps one per module (ModuleTable).
//
// Lifetime: loaded by open, unloaded (dlclose) when destroyed.
// Thread: the entry points may be called from any thread.
//
// Internal to platform/com (and regsvr, which loads modules the same way).

#include "platform/com/ServerExports.h"

#include <memory>
#include <string>

namespace com {

class InprocModule {
public:
    // Loads the module; null with *error set (dlerror's text) when it does not load.
    static std::unique_ptr<InprocModule> open(const std::string& path, std::string* error);

    InprocModule(const InprocModule&) = delete;
    InprocModule& operator=(const InprocModule&) = delete;
    ~InprocModule();

    void* handle() const { return m_handle; }
    // Null when the module does not export it.
    void* entryPoint(const char* name) const;

private:
    explicit InprocModule(void* handle);

    void* m_handle;
};

} // namespace com
