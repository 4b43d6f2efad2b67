// regsvr: registers an in-process COM server module, or with -u unregisters it, by
// loading it and calling its DllRegisterServer or DllUnregisterServer.
//
//   regsvr [-u] MODULE
//
// Exit codes: 0 done, 1 wrong arguments, 3 the module did not load, 4 it lacks the
// entry point, 5 the entry point returned a failure. Success is reported on
// stdout, everything else on stderr.

#include "platform/com/Apartment.h"
#include "platform/com/InprocModule.h"
#include "platform/com/ServerExports.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {

enum ExitCode : int {
    kDone = 0,
    kUsage = 1,
    kLoadFailed = 3,
    kEntryPointMissing = 4,
    kCallFailed = 5,
};

struct Command {
    const char* entryPoint;
    std::string module; // as given
};

std::optional<Command> parseArguments(int argc, char** argv) {
    if (argc == 2 && argv[1][0] != '-')
        return Command{com::kDllRegisterServer, argv[1]};
    if (argc == 3 && std::string_view(argv[1]) == "-u")
        return Command{com::kDllUnregisterServer, argv[2]};
    return std::nullopt;
}

// The path to load: a module named with a folder, or found in the current folder,
// is loaded by its absolute path, so that it registers where it really is; a bare
// name that is not here is left to the loader's search.
std::string pathToLoad(const std::string& module) {
    const std::filesystem::path path(module);
    std::error_code error;
    if (module.find('/') == std::string::npos && !std::filesystem::exists(path, error))
        return module;
    const auto absolute = std::filesystem::absolute(path, error);
    return error ? module : absolute.string();
}

int run(const Command& command) {
    std::string loadError;
    const auto module = com::InprocModule::open(pathToLoad(command.module), &loadError);
    if (!module) {
        std::fprintf(stderr, "regsvr: the module \"%s\" failed to load: %s\n",
                     command.module.c_str(), loadError.c_str());
        return kLoadFailed;
    }
    const auto entryPoint =
        reinterpret_cast<com::DllRegisterServerFunction>(module->entryPoint(command.entryPoint));
    if (!entryPoint) {
        std::fprintf(stderr,
                     "regsvr: the module \"%s\" was loaded, but the entry point %s was not "
                     "found.\n",
                     command.module.c_str(), command.entryPoint);
        return kEntryPointMissing;
    }

    CoInitialize();
    const HRESULT hr = entryPoint();
    CoUninitialize();
    if (FAILED(hr)) {
        std::fprintf(stderr, "regsvr: %s in \"%s\" failed with HRESULT 0x%08X.\n",
                     command.entryPoint, command.module.c_str(), static_cast<std::uint32_t>(hr));
        return kCallFailed;
    }
    std::printf("%s in \"%s\" succeeded.\n", command.entryPoint, command.module.c_str());
    return kDone;
}

} // namespace

int main(int argc, char** argv) {
    const auto command = parseArguments(argc, argv);
    if (!command) {
        std::fprintf(stderr, "usage: regsvr [-u] MODULE\n");
        return kUsage;
    }
    return run(*command);
}
