/*
 * Wraps one dlopen handle; open builds the object only after a successful load, so the other
 * methods can count on a non-null handle.
 */
#include "platform/com/InprocModule.h"

#include <dlfcn.h>

namespace com {

std::unique_ptr<InprocModule> InprocModule::open(const std::string& path, std::string* error) {
    // RTLD_NOW reports unresolved functions here instead of at their first call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) {
            const char* text = dlerror();
            *error = text ? text : "unknown error";
        }
        return nullptr;
    }
    return std::unique_ptr<InprocModule>(new InprocModule(handle));
}

InprocModule::InprocModule(void* handle)
    : m_handle(handle) {}

InprocModule::~InprocModule() {
    dlclose(m_handle);
}

void* InprocModule::entryPoint(const char* name) const {
    return dlsym(m_handle, name);
}

} // namespace com
