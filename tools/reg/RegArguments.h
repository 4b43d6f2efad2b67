#pragma once

// The command line of the reg tool, as the Windows tool takes it:
//   reg query  KEY [/v NAME | /ve]
//   reg add    KEY [/v NAME | /ve] [/t REG_SZ|REG_DWORD] [/d DATA] [/f]
//   reg delete KEY [/v NAME | /ve] [/f]
//   reg export KEY FILE [/y]
//   reg import FILE
// Switches may start with '/' or '-' and ignore case; any other argument,
// an absolute path included, is a key or a file. Texts stay UTF-8 here;
// they become ANSI where they meet the registry.

#include <optional>
#include <string>
#include <vector>

enum class RegVerb { Query, Add, Delete, Export, Import, Help };

struct RegArguments {
    RegVerb verb = RegVerb::Help;
    std::string key;
    std::optional<std::string> valueName; // /v NAME, or "" for /ve
    std::optional<std::string> type;      // /t, as written
    std::optional<std::string> data;      // /d
    bool force = false;                   // /f for add and delete, /y for export
    std::string file;
};

// None when the command line is not one of the forms above.
std::optional<RegArguments> parseRegArguments(const std::vector<std::string>& arguments);
