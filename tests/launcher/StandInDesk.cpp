// A stand-in for a desk build, started by the launcher under test through links
// named after the builds (Scora_EN, ...). It appends "<name> <argument count>"
// to runs.log in its folder, then follows the first line of <name>.plan there
// and removes that line, except the last, which it follows at every later run.
// A plan line holds words:
//   set-app=<text>  store <text> as the current user's choice of build
//   exit=<n>        end with exit code n (the default is 0)
//   signal=<n>      die of signal n
// Without a plan it ends with 0.

#include "platform/registry/Registry.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string nextPlanLine(const std::filesystem::path& planFile) {
    std::vector<std::string> lines = readLines(planFile);
    if (lines.empty())
        return {};
    std::string line = lines.front();
    if (lines.size() > 1) {
        std::ofstream out(planFile, std::ios::trunc);
        for (std::size_t i = 1; i < lines.size(); ++i)
            out << lines[i] << '\n';
    }
    return line;
}

void storeLanguageChoice(const std::string& text) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Orvane Systems\\Scora_Language", 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        std::exit(90);
    RegSetValueExA(key, "APP", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                   static_cast<DWORD>(text.size()));
    RegCloseKey(key);
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path self = argv[0];
    std::filesystem::path folder = self.parent_path();
    std::string name = self.filename().string();
    std::ofstream(folder / "runs.log", std::ios::app) << name << ' ' << argc << '\n';

    std::istringstream words(nextPlanLine(folder / (name + ".plan")));
    int exitCode = 0;
    for (std::string word; words >> word;) {
        std::string value = word.substr(word.find('=') + 1);
        if (word.starts_with("set-app="))
            storeLanguageChoice(value);
        else if (word.starts_with("exit="))
            exitCode = std::stoi(value);
        else if (word.starts_with("signal=")) {
            int signalNumber = std::stoi(value);
            std::signal(signalNumber, SIG_DFL);
            std::raise(signalNumber);
        }
    }
    return exitCode;
}
