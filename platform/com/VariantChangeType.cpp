// The conversions between the automation types that a described Invoke makes
// when a caller passes an argument of another type than the one declared.

#include "platform/com/Variant.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Strips spaces and tabs only, so a line break next to a number still makes the text no number. A
// text of blanks alone ends up empty, which parseInteger refuses.
std::u16string_view trimBlanks(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t'))
        text.remove_suffix(1);
    return text;
}

// ascii must be given in lower case, because only the letters of text are folded: "TRUE" matches
// "true", but an ascii of "True" would match nothing.
bool equalsAsciiNoCase(std::u16string_view text, std::string_view ascii) {
    if (text.size() != ascii.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != static_cast<char16_t>(ascii[i]))
            return false;
    }
    return true;
}

// A decimal integer with an optional sign and blanks around it.
HRESULT parseInteger(std::u16string_view text, std::int64_t* value) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    // Catches an empty text, blanks alone and a lone sign such as "-". Blanks are trimmed before
    // the sign is taken off, not after, so "- 5" is refused in the loop at its inner blank.
    if (text.empty())
        return DISP_E_TYPEMISMATCH;
    // One past the largest 32-bit value, 2147483648, so that the digits of "-2147483648" can be
    // read before the sign is applied. Without the minus they pass here too, and toRange refuses
    // them for an integer target.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max() + std::int64_t{1};
    std::int64_t magnitude = 0;
    bool tooBig = false;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return DISP_E_TYPEMISMATCH;
        // Growth stops once past the limit, so the largest value reached is 2147483648 * 10 + 9,
        // far inside 64 bits. The loop still looks at the remaining characters: "99999999999x" is
        // a type mismatch, not an overflow.
        if (!tooBig)
            magnitude = magnitude * 10 + (c - u'0');
        tooBig = tooBig || magnitude > kLimit;
    }
    if (tooBig)
        return DISP_E_OVERFLOW;
    *value = negative ? -magnitude : magnitude;
    return S_OK;
}

// Borrows the characters of source, so the view is good only while source keeps its BSTR. A null
// BSTR reads as an empty text.
std::u16string_view textOf(const VARIANT& source) {
    return {source.bstrVal ? source.bstrVal : u"", SysStringLen(source.bstrVal)};
}

// Widens to 64 bits and leaves the target's range to convert. An empty variant counts as 0, while
// an empty or null text is a type mismatch.
HRESULT toInteger(const VARIANT& source, std::int64_t* value) {
    switch (source.vt) {
    case VT_EMPTY:
        *value = 0;
        return S_OK;
    case VT_I2:
        *value = source.iVal;
        return S_OK;
    case VT_I4:
        *value = source.lVal;
        return S_OK;
    case VT_INT:
        *value = source.intVal;
        return S_OK;
    // A nonzero boolVal other than -1 is brought to -1 here, so 1 and VARIANT_TRUE give the same
    // number.
    case VT_BOOL:
        *value = source.boolVal ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    case VT_BSTR:
        return parseInteger(textOf(source), value);
    default:
        return DISP_E_BADVARTYPE;
    }
}

HRESULT toBoolean(const VARIANT& source, bool* value) {
    if (source.vt == VT_BSTR) {
        const auto text = trimBlanks(textOf(source));
        if (equalsAsciiNoCase(text, "true") || equalsAsciiNoCase(text, "false")) {
            *value = equalsAsciiNoCase(text, "true");
            return S_OK;
        }
    }
    // Whatever is not one of the two words must be a number, and no target range applies:
    // "2147483648" is true, "0" is false and "yes" is a type mismatch.
    std::int64_t number = 0;
    const HRESULT hr = toInteger(source, &number);
    if (FAILED(hr))
        return hr;
    *value = number != 0;
    return S_OK;
}

HRESULT toText(const VARIANT& source, WORD flags, BSTR* value) {
    if (source.vt == VT_BSTR) {
        // Handled apart because below a null result means that the allocation failed.
        if (!source.bstrVal) {
            *value = nullptr;
            return S_OK;
        }
        *value = SysAllocStringLen(source.bstrVal, SysStringLen(source.bstrVal));
        return *value ? S_OK : E_OUTOFMEMORY;
    }
    // VT_EMPTY takes neither branch and leaves this empty, which gives an allocated BSTR of length
    // 0, not a null one.
    std::u16string text;
    if (source.vt == VT_BOOL && (flags & VARIANT_ALPHABOOL)) {
        text = source.boolVal ? u"True" : u"False";
    } else if (source.vt != VT_EMPTY) {
        std::int64_t number = 0;
        const HRESULT hr = toInteger(source, &number);
        if (FAILED(hr))
            return hr;
        for (char c : std::to_string(number))
            text += static_cast<char16_t>(c);
    }
    *value = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *value ? S_OK : E_OUTOFMEMORY;
}

HRESULT toRange(std::int64_t number, std::int64_t lowest, std::int64_t highest) {
    return number < lowest || number > highest ? DISP_E_OVERFLOW : S_OK;
}

// Fills result's value only; the caller sets its type once this succeeds.
HRESULT convert(const VARIANT& source, WORD flags, VARTYPE type, VARIANT* result) {
    switch (type) {
    case VT_EMPTY:
        return S_OK;
    case VT_I2:
    case VT_I4:
    case VT_INT: {
        std::int64_t number = 0;
        HRESULT hr = toInteger(source, &number);
        // The range is checked before the cast below could cut the number: "40000" parses well but
        // lies above 32767, so it overflows as VT_I2 and fits as VT_I4.
        if (SUCCEEDED(hr) && type == VT_I2)
            hr = toRange(number, std::numeric_limits<SHORT>::min(),
                         std::numeric_limits<SHORT>::max());
        if (SUCCEEDED(hr) && type != VT_I2)
            hr =
                toRange(number, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max());
        if (FAILED(hr))
            return hr;
        if (type == VT_I2)
            result->iVal = static_cast<SHORT>(number);
        else if (type == VT_I4)
            result->lVal = static_cast<LONG>(number);
        else
            result->intVal = static_cast<INT>(number);
        return S_OK;
    }
    case VT_BOOL: {
        bool value = false;
        const HRESULT hr = toBoolean(source, &value);
        if (FAILED(hr))
            return hr;
        result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    case VT_BSTR:
        return toText(source, flags, &result->bstrVal);
    default:
        return DISP_E_BADVARTYPE;
    }
}

} // namespace

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, WORD flags, VARTYPE type) {
    if (!dest || !source)
        return E_INVALIDARG;
    VARIANT result;
    VariantInit(&result);
    // The new value is built apart from dest, so when dest is source its old text is read in full
    // before VariantClear frees it.
    const HRESULT hr = convert(*source, flags, type, &result);
    if (FAILED(hr))
        return hr;
    result.vt = type;
    // Fails when dest carries an unknown type tag. A text in result then has no other owner and
    // must be freed here.
    const HRESULT cleared = VariantClear(dest);
    if (FAILED(cleared)) {
        VariantClear(&result);
        return cleared;
    }
    *dest = result;
    return S_OK;
}
