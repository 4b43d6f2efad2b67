/*
 * Finds the files of the running program and its loaded modules through the dynamic loader and
 * /proc/self/exe; a failed lookup gives an empty path.
 */
#include "platform/win32/ModulePath.h"

#include <dlfcn.h>
#include <link.h>

#include <system_error>

namespace win32 {

std::filesystem::path modulePath(const void* addressInModule) {
    Dl_info info{};
    link_map* module = nullptr;
    if (dladdr1(addressInModule, &info, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) == 0 ||
        !module)
        return {};
    // The program itself has no name in the loader's list.
    if (!module->l_name || module->l_name[0] == '\0')
        return programPath();
    std::error_code error;
    // The loader's name may be relative or a symbolic link; canonical resolves both and fails if
    // the file no longer exists.
    auto path = std::filesystem::canonical(module->l_name, error);
    if (error)
        return {};
    return path;
}

std::filesystem::path programPath() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return path;
}

// An empty program path has an empty parent, so failure carries through.
std::filesystem::path programDirectory() {
    return programPath().parent_path();
}

} // namespace win32
