/*
 * Splits lines into words and quotes words for such lines. The splitter walks the characters once
 * with two flags: whether a word has begun, and whether a quote is open. Quotes join onto the text
 * around them, so TEXT=s:"a b" is the single word TEXT=s:a b.
 */
#include "hubsim/base/Words.h"

namespace hubsim {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::optional<std::vector<std::string>> splitWords(std::string_view line, CommentMode comments) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            if (c == '"') {
                inQuotes = false;
            } else if (c == '\\' && i + 1 < line.size() &&
                       (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else {
                word += c;
            }
            continue;
        }
        // A # starts a comment only at the start of a word, so a#b stays whole.
        if (c == '#' && comments == CommentMode::HashStartsComment && !inWord)
            break;
        if (isBlank(c)) {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        // Set even for a quote alone, so that "" counts as a word though no character is added.
        inWord = true;
        if (c == '"')
            inQuotes = true;
        else
            word += c;
    }
    if (inQuotes)
        return std::nullopt;
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::string quoteWord(std::string_view word) {
    // An empty word needs quotes, or splitting would lose it. Quotes and backslashes are escaped
    // below, so a"b becomes "a\"b".
    const bool plain = !word.empty() && word.find_first_of(" \t\"\\#") == std::string_view::npos;
    if (plain)
        return std::string(word);
    std::string quoted = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

} // namespace hubsim
