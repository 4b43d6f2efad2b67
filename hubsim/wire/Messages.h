#pragma once

#include "hubsim/world/ShowEvent.h"
#include "linkctl/message/CMsg2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace hubsim::messages {

// Builders of what the server sends. Fields go in the order the desk's link
// control reads them; every text goes out with its terminating NUL counted,
// as the desk's own texts do.

using Message = std::unique_ptr<linkctl::CMsg2>;

Message loginReply(bool accepted);
Message showEntry(const std::string& show, bool needsPassword, bool active, const std::string& host,
                  bool last);
Message hostEntry(const std::string& host, bool last);
Message directorEntry(const std::string& name, bool talent, bool free, bool last);
Message showInfo(int lines, int hybrids);
Message mode(bool talent);
Message showChange(const std::string& newShow, const std::string& oldShow);
Message status(std::int32_t number, const std::string& text);
Message showForHost(const std::string& show, bool last);
// A text with its bytes exactly as given (a relayed text keeps its sender's NUL).
Message text(std::int32_t type, std::string_view bytes, std::int32_t line);
Message fromEvent(const ShowEventBody& event);

// A text read from a request: the bytes up to the first NUL; "" when missing.
std::string textOf(linkctl::CMsg2& message, linkctl::MsgFieldTag tag);
// The exact bytes of a String field, NUL included; empty when missing.
std::string_view bytesOf(linkctl::CMsg2& message, linkctl::MsgFieldTag tag);

// Sets a String field to exactly these bytes (no terminator added); false when
// the field cannot be added or the text is longer than a length word holds.
bool setStringBytes(linkctl::CMsg2& message, std::uint32_t tag, std::string_view bytes);
// Appends a field of an integer type (Int32, Byte or Int16) without replacing
// one of the same tag: the control port builds odd messages on purpose.
bool appendInteger(linkctl::CMsg2& message, std::uint32_t tag, linkctl::CMsg2FieldType type,
                   std::int32_t value);

} // namespace hubsim::messages
