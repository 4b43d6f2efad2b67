// Writes the fuzz target's seed corpus: each line "name: hex bytes" of the
// seed list becomes a file of those bytes, so no binary file is kept in git.

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <seed list> <corpus dir>\n";
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string line;
    while (std::getline(list, line)) {
        const auto colon = line.find(':');
        if (line.empty() || line[0] == '#' || colon == std::string::npos)
            continue;
        std::string bytes;
        int high = -1;
        for (char c : line.substr(colon + 1)) {
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                continue;
            const int nibble = std::isdigit(static_cast<unsigned char>(c))
                                   ? c - '0'
                                   : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
            if (high < 0) {
                high = nibble;
            } else {
                bytes.push_back(static_cast<char>(high * 16 + nibble));
                high = -1;
            }
        }
        const std::string path = std::string(argv[2]) + "/" + line.substr(0, colon);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) {
            std::cerr << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
