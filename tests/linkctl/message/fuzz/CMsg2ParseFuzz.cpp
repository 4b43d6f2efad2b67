// Parse is the first code to touch bytes from the network: on any input it
// must stay within the data, end, and leak nothing. What it accepts must
// encode to a message that parses back to the same encoding.

#include "linkctl/message/CMsg2.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void touchEveryField(linkctl::CMsg2& message) {
    for (std::uint16_t i = 0; i < message.GetFieldCount(); ++i) {
        const linkctl::CMsg2Field* field = message.GetField(i);
        if (const char* text = message.GetString(field->tag))
            (void)std::strlen(text);
        (void)message.GetInt(field->tag);
        if (linkctl::CMsg2* nested = field->message())
            touchEveryField(*nested);
    }
}

std::vector<std::uint8_t> encode(const linkctl::CMsg2& message) {
    std::vector<std::uint8_t> bytes(message.GetEncodedSize());
    if (message.Encode(bytes.data()) != bytes.size())
        std::abort();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto length = static_cast<std::uint32_t>(size);
    linkctl::CMsg2 message(16, 16);
    const std::uint32_t consumed = message.Parse(data, length);
    if (consumed > length || consumed > 65535)
        std::abort();
    if (consumed == 0) {
        if (message.GetFieldCount() != 0)
            std::abort();
        return 0;
    }
    touchEveryField(message);

    const std::vector<std::uint8_t> first = encode(message);
    if (first.empty()) // inflated past the wire's limit by empty nested messages
        return 0;
    linkctl::CMsg2 again(0, 16);
    if (again.Parse(first.data(), static_cast<std::uint32_t>(first.size())) != first.size())
        std::abort();
    if (encode(again) != first)
        std::abort();

    // A message reused for a second parse ends up the same as a fresh one.
    if (message.Parse(first.data(), static_cast<std::uint32_t>(first.size())) != first.size() ||
        encode(message) != first)
        std::abort();
    return 0;
}
