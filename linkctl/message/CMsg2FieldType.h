#pragma once

#include <cstdint>

namespace linkctl {

// The type byte of a field on the wire. A received field may carry any other
// code; such a field is kept with its length word and no value.
enum class CMsg2FieldType : std::uint8_t {
    Empty = 0,       // an unused table entry
    Int32 = 1,       // 4 bytes, signed
    String = 2,      // uint16 length L, L bytes
    Bytes = 3,       // uint16 length L, L bytes
    UInt16Array = 4, // uint16 count M, M elements of 2 bytes
    UInt32Array = 5, // uint16 count M, M elements of 4 bytes
    Message = 6,     // uint16 length L, a nested encoded message of L bytes
    Byte = 7,        // 1 byte, sign-extended when read
    Int16 = 8,       // 2 bytes, zero-extended when read
};

} // namespace linkctl
