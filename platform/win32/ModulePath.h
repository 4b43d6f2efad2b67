#pragma once

#include <filesystem>

namespace win32 {

// Full path of the executable or shared library that holds addressInModule.
// Empty when it cannot be found.
std::filesystem::path modulePath(const void* addressInModule);

// Full path of the running program, and the folder that holds it.
std::filesystem::path programPath();
std::filesystem::path programDirectory();

} // namespace win32
