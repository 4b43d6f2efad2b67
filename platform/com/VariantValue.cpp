/*
 * Wraps a VARIANT so that exactly one object owns its text at a time. The named constructors set
 * the type tag and the matching union member together, starting from an empty variant. Copies go
 * through VariantCopy and get their own text, while moves take the raw bits and reset the source
 * to VT_EMPTY. The destructor can therefore clear its variant without freeing a text twice.
 */
#include "platform/com/VariantValue.h"

#include <new>

namespace com {

VariantValue::VariantValue() {
    VariantInit(&m_variant);
}

VariantValue VariantValue::i2(SHORT value) {
    VariantValue result;
    result.m_variant.vt = VT_I2;
    result.m_variant.iVal = value;
    return result;
}

VariantValue VariantValue::i4(LONG value) {
    VariantValue result;
    result.m_variant.vt = VT_I4;
    result.m_variant.lVal = value;
    return result;
}

VariantValue VariantValue::integer(INT value) {
    VariantValue result;
    result.m_variant.vt = VT_INT;
    result.m_variant.intVal = value;
    return result;
}

VariantValue VariantValue::boolean(bool value) {
    VariantValue result;
    result.m_variant.vt = VT_BOOL;
    result.m_variant.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return result;
}

VariantValue VariantValue::text(std::u16string_view value) {
    VariantValue result;
    result.m_variant.vt = VT_BSTR;
    // detach hands the string over to the variant, whose VariantClear frees it later.
    result.m_variant.bstrVal = Bstr(value).detach();
    return result;
}

VariantValue VariantValue::bstr(BSTR value) {
    VariantValue result;
    result.m_variant.vt = VT_BSTR;
    result.m_variant.bstrVal = Bstr::copyOf(value).detach();
    return result;
}

VariantValue VariantValue::nullText() {
    VariantValue result;
    result.m_variant.vt = VT_BSTR;
    result.m_variant.bstrVal = nullptr;
    return result;
}

VariantValue VariantValue::adopt(VARIANT* variant) {
    VariantValue result;
    result.m_variant = *variant;
    // Without this reset the caller's variant and result would both own the same BSTR.
    VariantInit(variant);
    return result;
}

VariantValue::VariantValue(const VariantValue& other)
    : VariantValue() {
    if (FAILED(VariantCopy(&m_variant, &other.m_variant)))
        throw std::bad_alloc();
}

VariantValue& VariantValue::operator=(const VariantValue& other) {
    // The copy is made in full before the move assignment clears the old value, so a
    // std::bad_alloc leaves this object as it was.
    if (this != &other)
        *this = VariantValue(other);
    return *this;
}

VariantValue::VariantValue(VariantValue&& other) noexcept
    : m_variant(other.m_variant) {
    VariantInit(&other.m_variant);
}

VariantValue& VariantValue::operator=(VariantValue&& other) noexcept {
    // On self-assignment the clear would destroy the value about to be taken over.
    if (this != &other) {
        VariantClear(&m_variant);
        m_variant = other.m_variant;
        VariantInit(&other.m_variant);
    }
    return *this;
}

VariantValue::~VariantValue() {
    VariantClear(&m_variant);
}

} // namespace com
