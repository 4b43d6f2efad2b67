#pragma once

// What the reg tool says, in the Windows tool's words: results on stdout,
// "ERROR: ..." on stderr. The console speaks UTF-8; the registry ANSI.

#include "platform/win32/WinTypes.h"

#include <string>
#include <string_view>

void printSuccess();

// Prints "ERROR: message" and returns the tool's failure exit code, 1.
int fail(std::string_view message);
int failWith(LONG error);
// The same, naming what failed: "ERROR: Access is denied. (HKEY_LOCAL_MACHINE\X)".
int failWith(LONG error, std::string_view subject);
int failSyntax();
// The user answered no: nothing was done, exit code 1.
int cancelled();

void printUsage();

// Asks on stdout and reads the answer from stdin: true for yes.
bool confirm(std::string_view question);

std::string toConsole(std::string_view ansi);
std::string fromConsole(std::string_view utf8);
