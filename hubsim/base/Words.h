#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hubsim {

// Splits a configuration or control line into words. Blanks separate words;
// double quotes group blanks into a word ("Studio A", TEXT=s:"a b") and may
// hold \" and \\; "" is an empty word. With CommentMode::HashStartsComment a #
// outside quotes ends the line. None when a quote is left open.
enum class CommentMode { None, HashStartsComment };

std::optional<std::vector<std::string>> splitWords(std::string_view line,
                                                   CommentMode comments = CommentMode::None);

// The word quoted so that splitWords gives it back unchanged.
std::string quoteWord(std::string_view word);

} // namespace hubsim
