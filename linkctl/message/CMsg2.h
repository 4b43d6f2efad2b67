#pragma once

// A message of the link protocol: a signed 32-bit id and a table of tagged,
// typed fields, with its byte encoding (all numbers big-endian):
//
//   id (4) | field count N (2) | N x { tag (4) | type (1) | value }
//
// Every request the control sends, every message it receives and every error
// message it makes itself is a CMsg2.
//
// Thread contract: none inside. Even a lookup moves the search cursor, so a
// message is used by one thread at a time; it changes hands (with its
// ownership) through a queue.

#include "linkctl/message/CMsg2Field.h"
#include "linkctl/message/CMsg2FieldType.h"
#include "linkctl/message/MsgFieldTag.h"

#include <cstdint>
#include <memory>

namespace linkctl {

class CMsg2 {
public:
    // Capacity and grow step of every message the control builds.
    static constexpr std::uint32_t DefaultCapacity = 16;
    static constexpr std::uint32_t DefaultGrowStep = 16;
    // Largest encoding a message can have: sizes on the wire are 16 bits.
    static constexpr std::uint32_t MaxEncodedSize = 65535;

    // An empty message with id 0 and a table of capacity empty entries; the
    // table grows by growStep entries when full (never when growStep is 0).
    explicit CMsg2(std::uint32_t capacity = DefaultCapacity,
                   std::uint32_t growStep = DefaultGrowStep);
    virtual ~CMsg2();
    CMsg2(const CMsg2&) = delete;
    CMsg2& operator=(const CMsg2&) = delete;

    // A message without a table and with the given grow step, parsed from the
    // data; the parse result is not reported (a failed parse leaves it empty).
    static std::unique_ptr<CMsg2> FromBytes(const std::uint8_t* data, std::uint32_t length,
                                            std::uint32_t growStep);

    void SetId(std::int32_t id) { m_id = id; }
    std::int32_t GetId() const { return m_id; }

    static constexpr std::uint32_t MakeTag(const char* name) { return makeMsgFieldTag(name); }

    // The entry with that tag, or null. A lookup starts at the entry of the
    // last successful one, so reading fields in written order costs one
    // comparison each.
    CMsg2Field* FindField(std::uint32_t tag);
    CMsg2Field* FindField(MsgFieldTag tag) { return FindField(tagValue(tag)); }

    // Reading: a missing tag or an entry of another type gives 0 / null.
    // GetInt reads Int32, Byte and Int16 entries; GetString reads String
    // entries and gives null for length 0. A text from the network carries
    // only the bytes its sender counted (a NUL only if the sender sent one);
    // the pointer is always followed by a NUL in memory, and the entry's
    // length gives the exact count.
    std::int32_t GetInt(std::uint32_t tag);
    std::int32_t GetInt(MsgFieldTag tag) { return GetInt(tagValue(tag)); }
    const char* GetString(std::uint32_t tag);
    const char* GetString(MsgFieldTag tag) { return GetString(tagValue(tag)); }
    std::int32_t GetIntByName(const char* name) { return GetInt(MakeTag(name)); }
    const char* GetStringByName(const char* name) { return GetString(MakeTag(name)); }

    // Writing: an entry with the tag, of whatever type, is replaced in place;
    // otherwise a new entry is appended. False when a new entry is needed and
    // cannot be appended (table full with grow step 0, or 65535 entries), and
    // for a text of 65535 characters or more, whose length would not fit the
    // 16-bit length word; the message is then unchanged.
    bool SetInt(std::uint32_t tag, std::int32_t value);
    bool SetInt(MsgFieldTag tag, std::int32_t value) { return SetInt(tagValue(tag), value); }
    bool SetIntByName(const char* name, std::int32_t value) { return SetInt(MakeTag(name), value); }
    // Stores the text with its terminating NUL, counted in the length ("ann"
    // has length 4). A null text stores length 0 and no array.
    bool SetString(std::uint32_t tag, const char* text);
    bool SetString(MsgFieldTag tag, const char* text) { return SetString(tagValue(tag), text); }
    bool SetStringByName(const char* name, const char* text) {
        return SetString(MakeTag(name), text);
    }

    // Appends an empty entry with the tag, growing the table when full;
    // null when it cannot.
    CMsg2Field* AppendField(std::uint32_t tag);

    // Frees every value and empties every entry; table, capacity, grow step,
    // id and search cursor stay.
    void Clear();

    // The exact number of bytes Encode writes, or 0 when the encoding would be
    // longer than 65535 bytes (every encodable message has at least 6).
    std::uint16_t GetEncodedSize() const;
    // Writes the encoding at buffer, which holds at least GetEncodedSize()
    // bytes, and returns the bytes written: GetEncodedSize(), so 0 (nothing
    // written) for a message too large to encode.
    std::uint16_t Encode(std::uint8_t* buffer) const;

    // Replaces the content by the message encoded at data. Returns the bytes
    // consumed (bytes after the last field are not read), or 0 when the data
    // is truncated, a length runs past it or more than 65535 bytes would be
    // consumed; the message is then empty. Never reads outside [data, data + length).
    std::uint32_t Parse(const std::uint8_t* data, std::uint32_t length);

    // The table, for those who walk every field.
    std::uint16_t GetFieldCount() const { return m_count; }
    std::uint32_t GetCapacity() const { return m_capacity; }
    std::uint32_t GetGrowStep() const { return m_growStep; }
    const CMsg2Field* GetField(std::uint16_t index) const;

private:
    std::uint32_t parseAt(const std::uint8_t* data, std::uint32_t length, int depth);
    std::uint32_t encodedSize() const;
    std::uint8_t* encodeTo(std::uint8_t* out) const;
    CMsg2Field* findOrAppend(std::uint32_t tag);

    std::unique_ptr<CMsg2Field[]> m_fields;
    std::int32_t m_id = 0;
    std::uint16_t m_count = 0;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_growStep = 0;
    std::uint32_t m_cursor = 65535;
};

} // namespace linkctl
