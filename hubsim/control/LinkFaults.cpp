/*
 * Turns words typed by a tester into messages, deliberately broken frames or raw bytes. The
 * functions share no state and send nothing: they hand the result back to the caller. A message is
 * built field by field from TAG=type:value words and is returned unframed, while a bad frame comes
 * complete with its header. Wrong input is reported through an error text, an empty vector or
 * false, depending on the function.
 */
#include "hubsim/control/LinkFaults.h"

#include "hubsim/wire/Messages.h"
#include "linkctl/message/CMsg2.h"
#include "linkctl/transport/FrameFormat.h"

#include <cctype>
#include <charconv>

namespace hubsim {
namespace {

// The whole text must be a number: "12a" fails because parsing stops before the end. Hex is read
// as unsigned bits and then cast, so 0xFFFFFFFF gives -1. A bare "0x" is too short to count as hex
// and fails as decimal at the x.
bool parseInt(const std::string& text, std::int32_t& value) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* begin = text.data() + (hex ? 2 : 0);
    const char* end = text.data() + text.size();
    if (hex) {
        std::uint32_t bits = 0;
        const auto result = std::from_chars(begin, end, bits, 16);
        value = static_cast<std::int32_t>(bits);
        return result.ec == std::errc{} && result.ptr == end;
    }
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc{} && result.ptr == end;
}

// The extra zero bytes follow the message and are counted in the header's length, so header and
// frame size agree. A 40-byte message with 2 extra bytes announces 42.
std::vector<std::uint8_t> frameOf(const linkctl::CMsg2& message, std::size_t extra) {
    const std::size_t size = message.GetEncodedSize();
    std::vector<std::uint8_t> frame(linkctl::FrameHeaderSize + size + extra, 0);
    linkctl::writeFrameHeader(frame.data(), static_cast<std::uint32_t>(size + extra));
    message.Encode(frame.data() + linkctl::FrameHeaderSize);
    return frame;
}

} // namespace

BuiltMessage buildMessage(const std::vector<std::string>& words, std::size_t first) {
    BuiltMessage built;
    std::int32_t id = 0;
    if (first >= words.size() || !parseInt(words[first], id)) {
        built.error = "expected a message id";
        return built;
    }
    auto message = std::make_unique<linkctl::CMsg2>();
    message->SetId(id);
    for (std::size_t i = first + 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        const auto equals = word.find('=');
        // The tag has one to four characters, then come one type letter and a colon. In
        // "USER=s:bob" the equals sign is at 4, the type at 5, the colon at 6 and the value starts
        // at 7. "USER=s:" just passes the size test and gives an empty text.
        if (equals == std::string::npos || equals == 0 || equals > 4 || word.size() < equals + 3 ||
            word[equals + 2] != ':') {
            built.error = "expected TAG=type:value, got '" + word + "'";
            return built;
        }
        const std::uint32_t tag = linkctl::makeMsgFieldTag(word.substr(0, equals).c_str());
        const char type = word[equals + 1];
        const std::string value = word.substr(equals + 3);
        if (type == 's') {
            // The length includes the NUL that c_str() guarantees, so "bob" goes out as four
            // bytes.
            messages::setStringBytes(*message, tag,
                                     std::string_view(value.c_str(), value.size() + 1));
            continue;
        }
        std::int32_t number = 0;
        if (!parseInt(value, number)) {
            built.error = "not a number: '" + value + "'";
            return built;
        }
        using linkctl::CMsg2FieldType;
        // An unknown letter maps to Empty, which serves here as the mark for an error. The value
        // was parsed before this, so a word with both a bad type and a bad number is reported for
        // its number.
        const CMsg2FieldType fieldType = type == 'i'   ? CMsg2FieldType::Int32
                                         : type == 'b' ? CMsg2FieldType::Byte
                                         : type == 'h' ? CMsg2FieldType::Int16
                                                       : CMsg2FieldType::Empty;
        if (fieldType == CMsg2FieldType::Empty) {
            built.error = "unknown field type '" + std::string(1, type) + "' (i, s, b or h)";
            return built;
        }
        messages::appendInteger(*message, tag, fieldType, number);
    }
    // The message is handed over only after the last word was accepted, so an error never comes
    // with a half-built message.
    built.message = std::move(message);
    return built;
}

std::vector<std::uint8_t> badFrame(const std::string& kind) {
    if (kind == "oversize") {
        // One byte over the limit, with all the announced bytes really present: the length is the
        // only thing wrong.
        const std::uint32_t length = linkctl::MaxReceivedPayload + 1;
        std::vector<std::uint8_t> frame(linkctl::FrameHeaderSize + length, 0);
        linkctl::writeFrameHeader(frame.data(), length);
        return frame;
    }
    if (kind == "badcheck") {
        auto frame = frameOf(*messages::status(0, "bad check word"), 0);
        // Flipping all bits of the header's last byte makes it differ from the correct value,
        // whatever that was.
        frame[linkctl::FrameHeaderSize - 1] ^= 0xFF;
        return frame;
    }
    if (kind == "trailing")
        return frameOf(*messages::status(0, "trailing bytes"), 2);
    if (kind == "emptypayload") {
        std::vector<std::uint8_t> frame(linkctl::FrameHeaderSize);
        linkctl::writeFrameHeader(frame.data(), 0);
        return frame;
    }
    return {};
}

// Blanks are skipped even between the two digits of a byte, so "4 1" gives 0x41. Bytes are
// appended to what the vector holds, and those read before a failure stay in it.
bool parseHex(const std::string& text, std::vector<std::uint8_t>& bytes) {
    int high = -1;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
        const int digit = std::isdigit(static_cast<unsigned char>(c))
                              ? c - '0'
                              : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    // A digit still waiting for its partner means an odd count, as in "4A0", and fails.
    return high < 0;
}

} // namespace hubsim
