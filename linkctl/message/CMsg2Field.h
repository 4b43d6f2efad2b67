#pragma once

// One entry of a message's field table: a tag, the wire type byte, a length and
// a value whose kind follows the type. Plain record; the message that holds it
// keeps type and value in step.

#include "linkctl/message/CMsg2FieldType.h"

#include <cstdint>
#include <memory>
#include <variant>

namespace linkctl {

class CMsg2;

struct CMsg2Field {
    // What an entry holds: nothing, an integer (Int32, Byte, Int16), a byte
    // array (String, Bytes), an element array (UInt16Array, UInt32Array) or a
    // nested message (Message).
    using Value = std::variant<std::monostate, std::int32_t, std::unique_ptr<std::uint8_t[]>,
                               std::unique_ptr<std::uint16_t[]>, std::unique_ptr<std::uint32_t[]>,
                               std::unique_ptr<CMsg2>>;

    CMsg2Field();
    ~CMsg2Field();
    CMsg2Field(CMsg2Field&&) noexcept;
    CMsg2Field& operator=(CMsg2Field&&) noexcept;
    CMsg2Field(const CMsg2Field&) = delete;
    CMsg2Field& operator=(const CMsg2Field&) = delete;

    // Frees the value and empties the entry (no value, length 0, type Empty).
    // The tag stays; the message's Clear resets it.
    void Clear();

    // The integer of an Int32, Byte or Int16 entry; 0 for any other entry.
    std::int32_t intValue() const;
    // The byte array of a String or Bytes entry: length bytes, followed in
    // memory by one NUL that is not part of the value, so that a text read from
    // the network can always be used as a C string. Null when there is none.
    const std::uint8_t* bytes() const;
    // The elements of a UInt16Array or UInt32Array entry (length of them), or null.
    const std::uint16_t* uint16s() const;
    const std::uint32_t* uint32s() const;
    // The nested message of a Message entry, or null.
    CMsg2* message() const;

    std::uint32_t tag = 0;
    CMsg2FieldType type = CMsg2FieldType::Empty;
    // String and Bytes: bytes; UInt16Array and UInt32Array: elements; for a
    // received field of an undefined type the length word it came with; 0 otherwise.
    std::uint16_t length = 0;
    Value value;
};

} // namespace linkctl
