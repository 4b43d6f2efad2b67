/*
 * Reads the whole key tree into memory, asks about an existing file, then formats the tree and
 * writes it in one go. Because the reading comes first, a key that cannot be read in full leaves
 * an existing file untouched.
 */
#include "tools/reg/RegExport.h"

#include "platform/registry/RegFileWriter.h"
#include "tools/reg/RegConsole.h"
#include "tools/reg/RegKeyHolder.h"
#include "tools/reg/RegKeyName.h"
#include "tools/reg/RegKeyReader.h"

#include <filesystem>
#include <fstream>

namespace {

bool writeFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps the writer's line ends as they are.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffer, so a late write error shows in the state tested next. A failed
    // open shows there too.
    file.close();
    return static_cast<bool>(file);
}

} // namespace

int runRegExport(const RegArguments& arguments)
{
    const auto name = parseRegKeyName(fromConsole(arguments.key), RootSpelling::ShortOrLong);
    if (!name)
        return fail("Invalid key name.");
    RegKeyHolder key;
    registry::HiveKey tree;
    LONG result = RegOpenKeyExA(name->root, name->subKey.c_str(), 0, KEY_READ, key.receive());
    if (result == ERROR_SUCCESS)
        result = readRegKeyTree(key.get(), tree);
    if (result != ERROR_SUCCESS)
        return failWith(result, toConsole(name->fullName()));
    std::error_code error;
    // With /y neither the check nor the question runs. The error_code overload keeps a failed
    // check from throwing.
    if (!arguments.force && std::filesystem::exists(arguments.file, error) &&
        !confirm("File " + arguments.file + " already exists. Overwrite"))
        return cancelled();
    if (!writeFile(arguments.file, registry::RegFileWriter::write(name->fullName(), tree)))
        return fail("Unable to write the file " + arguments.file + ".");
    printSuccess();
    return 0;
}
