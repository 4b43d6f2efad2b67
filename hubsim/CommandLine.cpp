/*
 * Turns the argument vector into a CommandLine, left to right, and stops at the first argument it
 * cannot understand. Options that carry a value pull it from the next argument through two lambdas
 * that share the loop index and the result. A non-empty error text is the sign of failure, so the
 * end of each loop pass tests it. Options are not weighed against one another here: --control and
 * --no-control may both be set on return.
 */
#include "hubsim/CommandLine.h"

#include <charconv>

namespace hubsim {

// The list is kept by hand, so a new branch in parseCommandLine needs a line here too. The short
// form -h is accepted there as well.
const char* usageText() {
    return R"(usage: hubsim [options]
The stand-in for the Hubline server. Without --config it serves a built-in demo world.

  --config FILE          the world to serve (users, hosts, shows, stations)
  --listen ADDR[:PORT]   where desks connect (default 127.0.0.1:9998; port 0: any free port)
  --control ADDR[:PORT]  the control port (default 127.0.0.1:9997)
  --no-control           no control port
  --no-stdin             do not read control commands from standard input
  --demo-calls           callers ring in now and then with made-up caller ids
  --seed N               the seed of the demo callers
  --manual-clock         time moves only with the control command "advance"
  --trace                write every frame in and out to the log
  --quiet                no log lines
  --print-ports          print "hubsim ports hub=N control=M" on standard output once listening
  --ports-file FILE      write that same line to FILE once listening
  --dump-demo-config     print the built-in world as a configuration file and exit
  --help                 this text
)";
}

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
    CommandLineResult result;
    CommandLine& options = result.options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Moves i past the value, so that the loop does not read it as an option of its own. The
        // next argument is taken as it stands: after "--config --quiet" the file name is
        // "--quiet".
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                result.error = argument + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        const auto endpoint = [&](std::uint16_t defaultPort) -> std::optional<Endpoint> {
            const auto text = value();
            // value() has already written its "needs a value" error, which must stay.
            if (!text)
                return std::nullopt;
            auto parsed = parseEndpoint(*text, defaultPort);
            if (!parsed)
                result.error = argument + ": not an IPv4 address and port: " + *text;
            return parsed;
        };
        if (argument == "--config") {
            options.configFile = value();
        } else if (argument == "--listen") {
            options.listen = endpoint(kDefaultHubPort);
        } else if (argument == "--control") {
            options.control = endpoint(kDefaultControlPort);
        } else if (argument == "--no-control") {
            options.noControl = true;
        } else if (argument == "--no-stdin") {
            options.noStdin = true;
        } else if (argument == "--demo-calls") {
            options.demoCalls = true;
        } else if (argument == "--seed") {
            const auto text = value();
            if (text) {
                // from_chars stops at the first character that is no digit, so the end matters as
                // much as the error: "12x" yields 12 but stops short of the end and is refused,
                // and 4294967296 fails because it does not fit 32 bits.
                const auto [end, error] =
                    std::from_chars(text->data(), text->data() + text->size(), options.seed);
                if (error != std::errc{} || end != text->data() + text->size())
                    result.error = "--seed: not a number: " + *text;
                options.seedGiven = true;
            }
        } else if (argument == "--manual-clock") {
            options.manualClock = true;
        } else if (argument == "--trace") {
            options.trace = true;
        } else if (argument == "--quiet") {
            options.quiet = true;
        } else if (argument == "--print-ports") {
            options.printPorts = true;
        } else if (argument == "--ports-file") {
            options.portsFile = value();
        } else if (argument == "--dump-demo-config") {
            options.dumpDemoConfig = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else {
            result.error = "unknown argument " + argument;
        }
        if (!result.error.empty())
            return result;
    }
    return result;
}

} // namespace hubsim
