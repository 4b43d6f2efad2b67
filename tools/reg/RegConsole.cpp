/*
 * Holds the wording and the exit codes the commands share, so that a command can end with a single
 * return of fail, failWith or cancelled. Failures go to stderr, while results, the usage text and
 * questions go to stdout. The two conversions at the end sit between the console's UTF-8 and the
 * registry's ANSI, and text from the registry must pass through toConsole before it is printed.
 */
#include "tools/reg/RegConsole.h"

#include "platform/win32/CodePage.h"
#include "platform/win32/WinError.h"

#include <algorithm>
#include <cctype>
#include <iostream>

namespace {

// Codes without a text of their own keep their number in the message, so error 1234 reads "The
// operation failed with error 1234."
std::string describe(LONG error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return "The system was unable to find the specified registry key or value.";
    case ERROR_ACCESS_DENIED:
        return "Access is denied.";
    case ERROR_BADDB:
    case ERROR_REGISTRY_CORRUPT:
        return "The registry file is corrupt and is left as it is.";
    case ERROR_KEY_DELETED:
        return "The key has been deleted.";
    case ERROR_CANTWRITE:
        return "The registry file could not be written.";
    case ERROR_CANTREAD:
        return "The registry file could not be read.";
    case ERROR_INVALID_PARAMETER:
        return "The parameter is incorrect.";
    default:
        return "The operation failed with error " + std::to_string(error) + ".";
    }
}

} // namespace

void printSuccess()
{
    std::cout << "The operation completed successfully.\n";
}

int fail(std::string_view message)
{
    std::cerr << "ERROR: " << message << '\n';
    return 1;
}

int failWith(LONG error)
{
    return fail(describe(error));
}

int failWith(LONG error, std::string_view subject)
{
    return fail(describe(error) + " (" + std::string(subject) + ")");
}

int cancelled()
{
    // A cancelled command is no error and stays off stderr, but its exit code still tells a script
    // that nothing was done.
    std::cout << "The operation was cancelled.\n";
    return 1;
}

void printUsage()
{
    std::cout << "REG QUERY  KeyName [/v ValueName | /ve]\n"
                 "REG ADD    KeyName [/v ValueName | /ve] [/t REG_SZ|REG_DWORD] [/d Data] [/f]\n"
                 "REG DELETE KeyName [/v ValueName | /ve] [/f]\n"
                 "REG EXPORT KeyName FileName [/y]\n"
                 "REG IMPORT FileName\n"
                 "\n"
                 "KeyName: ROOTKEY[\\SubKey], ROOTKEY being HKLM, HKCU, HKCR, HKU, HKCC\n"
                 "or their long names (HKEY_LOCAL_MACHINE, ...).\n"
                 "/f and /y: do not ask before overwriting or deleting.\n";
}

int failSyntax()
{
    fail("Invalid syntax.");
    std::cerr << "Type \"REG /?\" for usage.\n";
    return 1;
}

bool confirm(std::string_view question)
{
    // The question ends without a line break, so it is flushed explicitly to be visible before the
    // read waits.
    std::cout << question << " (Yes/No)? " << std::flush;
    std::string answer;
    // End of input counts as no, so a run without a usable stdin changes nothing unless /f or /y
    // is given. The line break finishes the prompt's line.
    if (!std::getline(std::cin, answer)) {
        std::cout << '\n';
        return false;
    }
    std::transform(answer.begin(), answer.end(), answer.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The whole line must match: "Y" and "YES" pass, while "yes please" or an empty line is a no.
    return answer == "y" || answer == "yes";
}

std::string toConsole(std::string_view ansi)
{
    return win32::ansiToUtf8(ansi);
}

std::string fromConsole(std::string_view utf8)
{
    return win32::utf8ToAnsi(utf8);
}
