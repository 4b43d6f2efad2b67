// reg: the registry's console tool, for administrators and scripts.

#include "tools/reg/RegAdd.h"
#include "tools/reg/RegArguments.h"
#include "tools/reg/RegConsole.h"
#include "tools/reg/RegDelete.h"
#include "tools/reg/RegExport.h"
#include "tools/reg/RegImport.h"
#include "tools/reg/RegQuery.h"

#include <string>
#include <vector>

// Skips the program name, parses the rest and hands over to the command for the verb, whose result
// becomes the exit code. Help asked for exits with 0, while a syntax error exits with 1.
int main(int argc, char** argv)
{
    const auto arguments = parseRegArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!arguments)
        return failSyntax();
    switch (arguments->verb) {
    case RegVerb::Query:
        return runRegQuery(*arguments);
    case RegVerb::Add:
        return runRegAdd(*arguments);
    case RegVerb::Delete:
        return runRegDelete(*arguments);
    case RegVerb::Export:
        return runRegExport(*arguments);
    case RegVerb::Import:
        return runRegImport(*arguments);
    case RegVerb::Help:
        printUsage();
        return 0;
    }
    // Reached only by a verb outside the enumeration, as each case above returns.
    return 1;
}
