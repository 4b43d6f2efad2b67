/*
 * Clears and copies VARIANT values, where a BSTR is the one content that owns memory; a type tag
 * outside the six known ones is refused, since nothing tells whether it holds something to free.
 */
#include "platform/com/Variant.h"

namespace {

bool isKnownType(VARTYPE type) {
    switch (type) {
    case VT_EMPTY:
    case VT_I2:
    case VT_I4:
    case VT_INT:
    case VT_BOOL:
    case VT_BSTR:
        return true;
    default:
        return false;
    }
}

} // namespace

void VariantInit(VARIANT* variant) {
    *variant = VARIANT{};
}

HRESULT VariantClear(VARIANT* variant) {
    if (!variant)
        return E_INVALIDARG;
    if (!isKnownType(variant->vt))
        return DISP_E_BADVARTYPE;
    if (variant->vt == VT_BSTR)
        SysFreeString(variant->bstrVal);
    VariantInit(variant);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* source) {
    if (!dest || !source)
        return E_INVALIDARG;
    if (!isKnownType(source->vt))
        return DISP_E_BADVARTYPE;
    if (dest == source)
        return S_OK;
    // The text is duplicated before dest is cleared, so running out of memory leaves dest with its
    // old value.
    VARIANT copy = *source;
    if (source->vt == VT_BSTR && source->bstrVal) {
        copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
        if (!copy.bstrVal)
            return E_OUTOFMEMORY;
    }
    const HRESULT hr = VariantClear(dest);
    if (FAILED(hr)) {
        VariantClear(&copy);
        return hr;
    }
    *dest = copy;
    return S_OK;
}
