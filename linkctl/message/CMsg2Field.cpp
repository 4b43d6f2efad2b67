/*
 * Reads and empties a field by asking the variant what it holds, never the type byte, so a reader
 * that doesn't match gets 0 or null. Pointers handed out still belong to the field.
 */
#include "linkctl/message/CMsg2Field.h"

#include "linkctl/message/CMsg2.h"

namespace linkctl {

// Defaulted here, where CMsg2 is complete, because destroying a unique_ptr<CMsg2> needs the full
// class.
CMsg2Field::CMsg2Field() = default;
CMsg2Field::~CMsg2Field() = default;
CMsg2Field::CMsg2Field(CMsg2Field&&) noexcept = default;
CMsg2Field& CMsg2Field::operator=(CMsg2Field&&) noexcept = default;

void CMsg2Field::Clear() {
    // Replacing the alternative frees the array or nested message.
    value = std::monostate{};
    length = 0;
    type = CMsg2FieldType::Empty;
}

std::int32_t CMsg2Field::intValue() const {
    const auto* v = std::get_if<std::int32_t>(&value);
    return v ? *v : 0;
}

const std::uint8_t* CMsg2Field::bytes() const {
    const auto* v = std::get_if<std::unique_ptr<std::uint8_t[]>>(&value);
    return v ? v->get() : nullptr;
}

const std::uint16_t* CMsg2Field::uint16s() const {
    const auto* v = std::get_if<std::unique_ptr<std::uint16_t[]>>(&value);
    return v ? v->get() : nullptr;
}

const std::uint32_t* CMsg2Field::uint32s() const {
    const auto* v = std::get_if<std::unique_ptr<std::uint32_t[]>>(&value);
    return v ? v->get() : nullptr;
}

CMsg2* CMsg2Field::message() const {
    const auto* v = std::get_if<std::unique_ptr<CMsg2>>(&value);
    return v ? v->get() : nullptr;
}

} // namespace linkctl
