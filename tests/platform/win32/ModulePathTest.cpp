/*
 * Checks that an address is mapped to the absolute, canonical path of the file it was loaded from,
 * with /proc/self/exe and a library opened at run time as references, and that an address in no
 * loaded file gives an empty path.
 */
#include "platform/win32/ModulePath.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>

namespace win32 {
namespace {

void functionInTheTestProgram() {}

TEST(ModulePathTest, aFunctionOfTheProgramLiesInTheProgramFile) {
    const auto path = modulePath(reinterpret_cast<const void*>(&functionInTheTestProgram));
    EXPECT_TRUE(path.is_absolute());
    EXPECT_EQ(path, std::filesystem::canonical("/proc/self/exe"));
    EXPECT_EQ(path, programPath());
}

TEST(ModulePathTest, aFunctionOfASharedLibraryLiesInThatLibrarysFile) {
    const std::unique_ptr<void, int (*)(void*)> library(dlopen("libm.so.6", RTLD_NOW), dlclose);
    ASSERT_TRUE(library);
    const void* cosine = dlsym(library.get(), "cos");
    ASSERT_TRUE(cosine);

    const auto path = modulePath(cosine);
    EXPECT_TRUE(path.is_absolute());
    EXPECT_EQ(path, std::filesystem::canonical(path));
    // rfind from position 0 can match only at the start, so this tests a prefix; the file that the
    // name libm.so.6 leads to may end differently.
    EXPECT_EQ(path.filename().string().rfind("libm", 0), 0u) << path;
}

TEST(ModulePathTest, anAddressOutsideEveryModuleHasNoPath) {
    int onTheStack = 0;
    EXPECT_TRUE(modulePath(nullptr).empty());
    EXPECT_TRUE(modulePath(&onTheStack).empty());
}

TEST(ModulePathTest, programDirectoryHoldsTheProgram) {
    EXPECT_TRUE(programPath().is_absolute());
    EXPECT_EQ(programDirectory() / programPath().filename(), programPath());
    EXPECT_TRUE(std::filesystem::is_directory(programDirectory()));
}

} // namespace
} // namespace win32
