#pragma once

// VariantValue: a VARIANT that C++ code owns; it clears itself when it goes and
// copies its text when copied. Built by the named constructors, so the type of
// each event or call argument is visible where it is made.
//
// Thread: a plain value.

#include "platform/com/Variant.h"

#include <string_view>

namespace com {

class VariantValue {
public:
    VariantValue(); // VT_EMPTY

    static VariantValue i2(SHORT value);
    static VariantValue i4(LONG value);
    static VariantValue integer(INT value); // VT_INT
    static VariantValue boolean(bool value);
    static VariantValue text(std::u16string_view value);
    // VT_BSTR holding a copy of value; a null BSTR stays null.
    static VariantValue bstr(BSTR value);
    static VariantValue nullText();
    // Takes over what variant holds and leaves it VT_EMPTY.
    static VariantValue adopt(VARIANT* variant);

    // Copies throw std::bad_alloc when memory runs out.
    VariantValue(const VariantValue& other);
    VariantValue& operator=(const VariantValue& other);
    VariantValue(VariantValue&& other) noexcept;
    VariantValue& operator=(VariantValue&& other) noexcept;
    ~VariantValue();

    const VARIANT& variant() const { return m_variant; }
    VARIANT* get() { return &m_variant; }
    VARTYPE type() const { return m_variant.vt; }

private:
    VARIANT m_variant;
};

} // namespace com
