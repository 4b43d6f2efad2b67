// hubsim: the stand-in for the Hubline server, so that the desk runs end to end
// and the tests have a real peer. See README.md for the control commands.

#include "hubsim/CommandLine.h"
#include "hubsim/base/Clock.h"
#include "hubsim/base/Log.h"
#include "hubsim/base/TimerQueue.h"
#include "hubsim/control/ControlServer.h"
#include "hubsim/control/DemoCalls.h"
#include "hubsim/server/EventLoop.h"
#include "hubsim/server/HubServer.h"
#include "hubsim/wire/Tracer.h"
#include "hubsim/world/ConfigParser.h"
#include "hubsim/world/DemoConfig.h"
#include "hubsim/world/World.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

using namespace hubsim;

namespace {

// The built-in text is the default and a named file replaces it whole, so both pass through the
// same parser. Whatever fails is logged here; the caller only has to stop when nothing comes back.
std::optional<ServerConfig> loadConfig(const CommandLine& options) {
    std::string text(demoConfigText());
    if (options.configFile) {
        std::ifstream file(*options.configFile);
        if (!file) {
            Log::line("cannot read " + *options.configFile);
            return std::nullopt;
        }
        std::ostringstream contents;
        contents << file.rdbuf();
        text = contents.str();
    }
    ConfigResult result = parseConfig(text);
    if (!result.ok()) {
        Log::line(options.configFile.value_or("the demo world") + ", " + result.error);
        return std::nullopt;
    }
    return std::move(result.config);
}

// Tests start hubsim on port 0 and learn the ports from this line, so they never race.
bool announcePorts(const CommandLine& options, std::uint16_t hubPort, std::uint16_t controlPort) {
    // With hub port 5000 and control port 5001 this gives "hubsim ports hub=5000 control=5001" and
    // a line end.
    const std::string line = "hubsim ports hub=" + std::to_string(hubPort) +
                             " control=" + std::to_string(controlPort) + "\n";
    if (options.printPorts) {
        std::fputs(line.c_str(), stdout);
        // Standard output to a pipe is buffered in full: without the flush a waiting reader would
        // not see the line while the server runs.
        std::fflush(stdout);
    }
    if (options.portsFile) {
        // Written beside the target and renamed over it, so that a reader polling for the file
        // never finds it half written.
        const std::string temporary = *options.portsFile + ".tmp";
        std::ofstream file(temporary, std::ios::trunc);
        file << line;
        // Closed before the test below, because a full disk may show only when the buffered line
        // is written out.
        file.close();
        if (!file || std::rename(temporary.c_str(), options.portsFile->c_str()) != 0) {
            Log::line("cannot write " + *options.portsFile);
            return false;
        }
    }
    return true;
}

} // namespace

// Exit status 2 means a bad command line, 1 a setup step that failed or a loop that could not
// start, and 0 help, the dumped configuration or a loop that ended normally.
int main(int argc, char** argv) {
    const CommandLineResult parsed = parseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "hubsim: %s\n%s", parsed.error.c_str(), usageText());
        return 2;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (options.dumpDemoConfig) {
        std::fwrite(demoConfigText().data(), 1, demoConfigText().size(), stdout);
        return 0;
    }
    Log::setQuiet(options.quiet);
    // Writing to a desk that has hung up would otherwise end the process; with the signal ignored,
    // the write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);

    const auto config = loadConfig(options);
    if (!config)
        return 1;

    SystemClock systemClock;
    ManualClock testClock;
    // Null unless the manual clock was asked for, and that is how the control side is told which
    // clock is in use.
    ManualClock* manualClock = options.manualClock ? &testClock : nullptr;
    const Clock& serverClock =
        manualClock ? static_cast<const Clock&>(testClock) : static_cast<const Clock&>(systemClock);

    // The order of these locals matters: each is built on the ones before it and destroyed ahead
    // of them. The server's destructor still removes its watches from the loop, so the loop has to
    // outlive it.
    TimerQueue timers(serverClock);
    EventLoop loop(timers);
    if (!loop.stopOnTerminationSignals()) {
        Log::line("cannot watch for termination signals");
        return 1;
    }
    Tracer tracer;
    tracer.setToLog(options.trace);
    World world(*config, serverClock);

    HubServer server(loop, world, tracer);
    // The command line wins over the configuration, and the configuration over the loopback
    // default.
    const Endpoint hubEndpoint =
        options.listen.value_or(config->listen.value_or(Endpoint{"127.0.0.1", kDefaultHubPort}));
    std::string error;
    if (!server.listen(hubEndpoint, error)) {
        Log::line(error);
        return 1;
    }

    // Built even when the control port is turned off, since commands may still come from standard
    // input; that option only skips the listening.
    ControlServer control(loop, ControlContext{server, world, tracer, timers, loop, manualClock});
    if (!options.noControl) {
        const Endpoint controlEndpoint = options.control.value_or(
            config->control.value_or(Endpoint{"127.0.0.1", kDefaultControlPort}));
        if (!control.listen(controlEndpoint, error)) {
            Log::line(error);
            return 1;
        }
    }
    if (!options.noStdin)
        control.watchStandardInput();

    std::unique_ptr<DemoCalls> demoCalls;
    if (options.demoCalls) {
        // Tests whether a seed was given and not its value, so that 0 is a seed like any other.
        const std::uint32_t seed = options.seedGiven ? options.seed : std::random_device{}();
        demoCalls = std::make_unique<DemoCalls>(server.hub(), timers, seed);
        demoCalls->start();
    }

    // Comes after the listening calls, so a peer that reads the ports can connect at once; its
    // connection waits in the socket's queue until the loop runs.
    if (!announcePorts(options, server.port(), control.port()))
        return 1;
    Log::line("serving desks on " + hubEndpoint.address + ":" + std::to_string(server.port()) +
              (options.noControl ? std::string()
                                 : ", control on port " + std::to_string(control.port())));
    return loop.run() ? 0 : 1;
}
