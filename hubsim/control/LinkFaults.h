#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace linkctl {
class CMsg2;
}

namespace hubsim {

// Things a well-behaved server never sends, made on purpose so that a test can
// watch the desk cope: odd messages, broken frames, arbitrary bytes.

struct BuiltMessage {
    std::unique_ptr<linkctl::CMsg2> message; // null when the words were wrong
    std::string error;
};

// A message from words: the id, then fields TAG=i:<int32> TAG=s:<text>
// TAG=b:<byte> TAG=h:<int16>; a text goes out with a terminating NUL. Tags
// may repeat and ids may be outside the protocol.
BuiltMessage buildMessage(const std::vector<std::string>& words, std::size_t first);

// A frame that breaks the link in one way: "oversize" (length 8193), "badcheck"
// (wrong check word), "trailing" (two bytes after the message), "emptypayload"
// (length 0). Empty for an unknown kind.
std::vector<std::uint8_t> badFrame(const std::string& kind);

// Hex digits (blanks allowed) as bytes; false when they are not.
bool parseHex(const std::string& text, std::vector<std::uint8_t>& bytes);

} // namespace hubsim
