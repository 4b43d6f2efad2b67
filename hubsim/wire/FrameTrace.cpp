/*
 * Turns a message into one line of readable text for the trace. traceLine puts the direction and
 * session before traceBody, which writes the id, its name and then each field as tag=value in
 * message order. valueText picks the form by field type: numbers and texts are written out, while
 * arrays and nested messages are only summed up.
 */
#include "hubsim/wire/FrameTrace.h"

#include "hubsim/wire/MessageIds.h"
#include "linkctl/message/CMsg2.h"

#include <cstdio>

namespace hubsim {
namespace {

using linkctl::CMsg2Field;
using linkctl::CMsg2FieldType;

// Reads the tag as four characters, highest byte first: 0x4C494E45 gives "LINE". A byte that is
// not printable ASCII becomes '?', so the result is four characters long in any case.
std::string tagText(std::uint32_t tag) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((tag >> shift) & 0xFF);
        text += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return text;
}

// Drops one final NUL at most; an earlier one shows as \x00. The bytes 41 0A 00 come out as
// "A\x0A" in quotes, so a text cannot break the trace line in two.
std::string escaped(const std::uint8_t* bytes, std::size_t length) {
    if (length > 0 && bytes[length - 1] == 0)
        --length;
    std::string text = "\"";
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = bytes[i];
        if (c == '"' || c == '\\') {
            text += '\\';
            text += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            text += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            text += hex;
        }
    }
    return text + "\"";
}

// Login and show passwords are never written out, as the desk's own log
// writes none: a trace goes to the log and to any control client.
constexpr const char* kHiddenPassword = "****";

// The type matters as well as the tag: a show list entry carries an integer under the same tag,
// which only tells whether a password is needed and is shown as it is.
bool isPassword(const CMsg2Field& field) {
    return field.tag == linkctl::tagValue(linkctl::MsgFieldTag::Pass) &&
           field.type == CMsg2FieldType::String;
}

// "<12 bytes>"
std::string counted(std::size_t count, const char* unit) {
    std::string text = "<";
    text += std::to_string(count);
    text += unit;
    text += '>';
    return text;
}

std::string valueText(const CMsg2Field& field) {
    // Must come before the switch, whose String case would write the password out.
    if (isPassword(field))
        return kHiddenPassword;
    switch (field.type) {
    case CMsg2FieldType::Int32:
    case CMsg2FieldType::Byte:
    case CMsg2FieldType::Int16:
        // State is shown in hex, so 2056 reads 0x808; a negative value shows as its unsigned bit
        // pattern.
        if (field.tag == linkctl::tagValue(linkctl::MsgFieldTag::State)) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(field.intValue()));
            return hex;
        }
        return std::to_string(field.intValue());
    case CMsg2FieldType::String:
        return field.bytes() ? escaped(field.bytes(), field.length) : "(null)";
    case CMsg2FieldType::Bytes:
        return counted(field.length, " bytes");
    case CMsg2FieldType::UInt16Array:
    case CMsg2FieldType::UInt32Array:
        return counted(field.length, " elements");
    case CMsg2FieldType::Message:
        return "<message>";
    case CMsg2FieldType::Empty:
        return "<empty>";
    }
    return "<type " + std::to_string(static_cast<int>(field.type)) + ">";
}

} // namespace

std::string traceLine(TraceDirection direction, SessionId session, const linkctl::CMsg2& message) {
    const bool in = direction == TraceDirection::In;
    return (in ? "IN s" : "OUT s") + std::to_string(session) + " " + traceBody(direction, message);
}

std::string traceBody(TraceDirection direction, const linkctl::CMsg2& message) {
    const bool in = direction == TraceDirection::In;
    std::string line = std::to_string(message.GetId()) + " ";
    // Requests and events share the same numbers, so the direction picks the table: 14 is
    // PostMuteButton coming in and SendLineState going out.
    line += in ? requestName(message.GetId()) : eventName(message.GetId());
    for (std::uint16_t i = 0; i < message.GetFieldCount(); ++i) {
        const CMsg2Field* field = message.GetField(i);
        if (!field)
            continue;
        line += ' ' + tagText(field->tag) + '=' + valueText(*field);
    }
    return line;
}

} // namespace hubsim
