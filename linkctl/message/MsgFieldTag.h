#pragma once

// Field tags of the link protocol: four ASCII characters packed into 32 bits,
// the first character in the most significant byte.

#include <cstdint>

namespace linkctl {

// The tag of a name of up to four characters; characters after the fourth are
// ignored, a shorter name leaves the missing low bytes 0, null or "" gives 0.
constexpr std::uint32_t makeMsgFieldTag(const char* name) {
    std::uint32_t tag = 0;
    int shift = 24;
    for (int i = 0; name != nullptr && i < 4 && name[i] != '\0'; ++i, shift -= 8)
        tag |= static_cast<std::uint32_t>(static_cast<unsigned char>(name[i])) << shift;
    return tag;
}

// The tags the link control and the server use, with the type each is written as.
enum class MsgFieldTag : std::uint32_t {
    User = makeMsgFieldTag("USER"),         // String: user name of the login
    Pass = makeMsgFieldTag("PASS"),         // String in requests, Int32 in a show-list entry
    Show = makeMsgFieldTag("SHOW"),         // String: show name
    Host = makeMsgFieldTag("HOST"),         // String: host name of a show
    Session = makeMsgFieldTag("SSN_"),      // Int32: session number
    DirectorName = makeMsgFieldTag("DNAM"), // String: director station name
    Down = makeMsgFieldTag("DOWN"),         // Int32: delay-dump button down (1) or up (0)
    Key = makeMsgFieldTag("KEY_"),          // Int32: dial key
    Column = makeMsgFieldTag("COL_"),       // Int32: hybrid column
    Line = makeMsgFieldTag("LINE"),         // Int32: line number
    TextType = makeMsgFieldTag("TTYP"),     // Int32: text type
    Text = makeMsgFieldTag("TEXT"),         // String: text
    On = makeMsgFieldTag("ON__"),           // Int32: on (non-zero) or off
    Active = makeMsgFieldTag("ACTV"),       // Int32: show is active
    Last = makeMsgFieldTag("LAST"),         // Int32: last entry of a list
    Talent = makeMsgFieldTag("TLNT"),       // Int32: talent
    Free = makeMsgFieldTag("FREE"),         // Int32: director station is free
    LineCount = makeMsgFieldTag("NLIN"),    // Int32: number of lines of the show
    HybridCount = makeMsgFieldTag("NHYB"),  // Int32: number of hybrids
    NewShow = makeMsgFieldTag("NEWS"),      // String: new show name
    OldShow = makeMsgFieldTag("OLDS"),      // String: old show name
    State = makeMsgFieldTag("STAT"),        // Int32: line state
    Time = makeMsgFieldTag("TIME"),         // Int32: elapsed seconds
    CallerId = makeMsgFieldTag("CLID"),     // String: caller id
    ErrorNumber = makeMsgFieldTag("ENUM"),  // Int32: error number
    ErrorText = makeMsgFieldTag("ETXT"),    // String: error text
    Result = makeMsgFieldTag("RET_"),       // Int32: result of the login reply (non-zero: accepted)
    // Int32: the connection (its Connect's context) that a transport report of
    // the control's own came from; never on the wire.
    Connection = makeMsgFieldTag("CONN"),
};

constexpr std::uint32_t tagValue(MsgFieldTag tag) {
    return static_cast<std::uint32_t>(tag);
}

} // namespace linkctl
