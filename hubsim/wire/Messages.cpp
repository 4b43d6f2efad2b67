/*
 * Builds the messages for desks and reads or sets raw fields in existing ones. Each builder starts
 * from make, or from withSession when the message carries a session field, then adds its fields in
 * the order they are to be sent. Show events come in through fromEvent, which lets EventBuilder
 * choose the message by the event's type. Texts made here go through setText; relayed ones go
 * through setStringBytes, which keeps their bytes unchanged.
 */
#include "hubsim/wire/Messages.h"

#include "hubsim/wire/MessageIds.h"

#include <cstring>

namespace hubsim::messages {
namespace {

using linkctl::CMsg2;
using linkctl::MsgFieldTag;

// The session number of everything the server sends; the desk never looks at it.
constexpr std::int32_t kSession = 0;

// Sets the id alone. The login reply and the show and host lists use it directly, as they carry no
// session field.
Message make(EventId id) {
    auto message = std::make_unique<CMsg2>();
    message->SetId(static_cast<std::int32_t>(id));
    return message;
}

// Puts the session in before the caller adds anything, so it is the first field.
Message withSession(EventId id) {
    auto message = make(id);
    message->SetInt(MsgFieldTag::Session, kSession);
    return message;
}

// Passes a C string, so a text with a NUL inside ends there. Use setStringBytes where the exact
// bytes count.
void setText(CMsg2& message, MsgFieldTag tag, const std::string& text) {
    message.SetString(tag, text.c_str());
}

Message flagMessage(EventId id, bool on) {
    auto message = withSession(id);
    message->SetInt(MsgFieldTag::On, on ? 1 : 0);
    return message;
}

// Visitor for the event variant. std::visit needs a call operator for every alternative, so a new
// event type without one here fails to compile instead of going unsent.
struct EventBuilder {
    Message operator()(const LineReport& e) const {
        auto message = withSession(EventId::SendLineState);
        message->SetInt(MsgFieldTag::Line, e.line);
        message->SetInt(MsgFieldTag::Column, e.column);
        message->SetInt(MsgFieldTag::State, e.state);
        message->SetInt(MsgFieldTag::Time, e.time);
        return message;
    }
    Message operator()(const SeizeLine& e) const {
        auto message = withSession(EventId::SendSeizeLine);
        message->SetInt(MsgFieldTag::Line, e.line);
        message->SetInt(MsgFieldTag::Column, e.column);
        return message;
    }
    Message operator()(const RingLine& e) const { return callerAndLine(EventId::SendRingLine, e); }
    Message operator()(const DropLine& e) const { return callerAndLine(EventId::SendDropLine, e); }
    Message operator()(const AnswerLine& e) const {
        return callerLineColumn(EventId::SendAnswerLine, e);
    }
    Message operator()(const SelectLine& e) const {
        return callerLineColumn(EventId::SendSelectLine, e);
    }
    Message operator()(const FlagNotice& e) const {
        // The kind's number is used as the message id without a table, so its values must equal
        // those of EventId: a kind of 9 goes out as SendMute.
        return flagMessage(static_cast<EventId>(e.kind), e.on);
    }
    Message operator()(const DialKeyEcho& e) const {
        auto message = withSession(EventId::SendDialKey);
        message->SetInt(MsgFieldTag::Key, e.key);
        return message;
    }

    // Works for any event with callerId and line; the caller id goes before the line.
    template <typename Event> static Message callerAndLine(EventId id, const Event& e) {
        auto message = withSession(id);
        setText(*message, MsgFieldTag::CallerId, e.callerId);
        message->SetInt(MsgFieldTag::Line, e.line);
        return message;
    }

    // Extends callerAndLine, so the column comes last. Changing the field order there changes the
    // answer and select messages too.
    template <typename Event> static Message callerLineColumn(EventId id, const Event& e) {
        auto message = callerAndLine(id, e);
        message->SetInt(MsgFieldTag::Column, e.column);
        return message;
    }
};

} // namespace

Message loginReply(bool accepted) {
    auto message = make(EventId::LoginReply);
    message->SetInt(MsgFieldTag::Result, accepted ? 1 : 0);
    return message;
}

Message showEntry(const std::string& show, bool needsPassword, bool active, const std::string& host,
                  bool last) {
    auto message = make(EventId::EnumerateShowsCallback);
    setText(*message, MsgFieldTag::Show, show);
    // Only a flag that a password is needed, sent as an integer under the tag that otherwise holds
    // the password itself.
    message->SetInt(MsgFieldTag::Pass, needsPassword ? 1 : 0);
    message->SetInt(MsgFieldTag::Active, active ? 1 : 0);
    setText(*message, MsgFieldTag::Host, host);
    message->SetInt(MsgFieldTag::Last, last ? 1 : 0);
    return message;
}

Message hostEntry(const std::string& host, bool last) {
    auto message = make(EventId::EnumerateHostsCallback);
    setText(*message, MsgFieldTag::Host, host);
    message->SetInt(MsgFieldTag::Last, last ? 1 : 0);
    return message;
}

// Unlike the show and host entries, this one starts with the session field.
Message directorEntry(const std::string& name, bool talent, bool free, bool last) {
    auto message = withSession(EventId::EnumerateDirectorsCallback);
    setText(*message, MsgFieldTag::DirectorName, name);
    message->SetInt(MsgFieldTag::Talent, talent ? 1 : 0);
    message->SetInt(MsgFieldTag::Free, free ? 1 : 0);
    message->SetInt(MsgFieldTag::Last, last ? 1 : 0);
    return message;
}

Message showInfo(int lines, int hybrids) {
    auto message = withSession(EventId::SendShowInfo);
    message->SetInt(MsgFieldTag::LineCount, lines);
    message->SetInt(MsgFieldTag::HybridCount, hybrids);
    return message;
}

Message mode(bool talent) {
    auto message = withSession(EventId::SendMode);
    message->SetInt(MsgFieldTag::Talent, talent ? 1 : 0);
    return message;
}

Message showChange(const std::string& newShow, const std::string& oldShow) {
    auto message = withSession(EventId::SendShowChange);
    setText(*message, MsgFieldTag::NewShow, newShow);
    setText(*message, MsgFieldTag::OldShow, oldShow);
    return message;
}

// Carries acknowledgements as well as refusals, both as SendError: 5 with "Show connected" as much
// as 4001 with "Invalid show password".
Message status(std::int32_t number, const std::string& text) {
    auto message = withSession(EventId::SendError);
    message->SetInt(MsgFieldTag::ErrorNumber, number);
    setText(*message, MsgFieldTag::ErrorText, text);
    return message;
}

Message showForHost(const std::string& show, bool last) {
    auto message = make(EventId::EnumerateShowsForHost);
    setText(*message, MsgFieldTag::Show, show);
    message->SetInt(MsgFieldTag::Last, last ? 1 : 0);
    return message;
}

Message text(std::int32_t type, std::string_view bytes, std::int32_t line) {
    auto message = withSession(EventId::SendText);
    message->SetInt(MsgFieldTag::TextType, type);
    // Not setText, which would stop at the first NUL and so could change a relayed text.
    setStringBytes(*message, linkctl::tagValue(MsgFieldTag::Text), bytes);
    message->SetInt(MsgFieldTag::Line, line);
    return message;
}

Message fromEvent(const ShowEventBody& event) {
    return std::visit(EventBuilder{}, event);
}

// Returns a copy, so the result outlives the message. A missing text and an empty one both give
// "".
std::string textOf(CMsg2& message, MsgFieldTag tag) {
    const char* text = message.GetString(tag);
    return text ? std::string(text) : std::string();
}

// The view points into the message's own storage: use it before the message is destroyed or the
// field is set again. A field of another type counts as missing.
std::string_view bytesOf(CMsg2& message, MsgFieldTag tag) {
    const linkctl::CMsg2Field* field = message.FindField(tag);
    if (!field || field->type != linkctl::CMsg2FieldType::String || !field->bytes())
        return {};
    return {reinterpret_cast<const char*>(field->bytes()), field->length};
}

// Replaces a field of the same tag where it stands, keeping the field order, and appends one only
// when there is none. `bytes` must not be a view of that same field, which is cleared before the
// copy.
bool setStringBytes(CMsg2& message, std::uint32_t tag, std::string_view bytes) {
    // The length is kept in 16 bits; 65534 bytes is the longest text taken. This comes first, so a
    // refused text leaves the message as it was.
    if (bytes.size() >= 65535)
        return false;
    linkctl::CMsg2Field* field = message.FindField(tag);
    if (!field)
        field = message.AppendField(tag);
    if (!field)
        return false;
    field->Clear();
    field->type = linkctl::CMsg2FieldType::String;
    field->length = static_cast<std::uint16_t>(bytes.size());
    if (!bytes.empty()) {
        // The message keeps a NUL after every byte array, outside the value.
        auto array = std::make_unique<std::uint8_t[]>(bytes.size() + 1);
        std::memcpy(array.get(), bytes.data(), bytes.size());
        field->value = std::move(array);
    }
    return true;
}

// Stores the value as a 32-bit integer whichever type is named, and does not check the type, so
// pass an integer one. Returns false when no field could be appended.
bool appendInteger(CMsg2& message, std::uint32_t tag, linkctl::CMsg2FieldType type,
                   std::int32_t value) {
    linkctl::CMsg2Field* field = message.AppendField(tag);
    if (!field)
        return false;
    field->type = type;
    field->value = value;
    return true;
}

} // namespace hubsim::messages
