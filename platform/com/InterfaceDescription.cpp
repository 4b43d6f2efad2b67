/*
 * Drives automation calls from a table of methods. The constructor checks the table, so a lookup
 * by id can stop at the first match and invoke meets only convertible types. getIDsOfNames turns
 * names into the ids that callers then pass to invoke, which finds the method, checks the call,
 * converts the arguments into variants of its own and passes those to the given function.
 */
#include "platform/com/InterfaceDescription.h"

#include <stdexcept>

namespace com {
namespace {

char16_t asciiLower(char16_t c) {
    // Only A to Z are folded; any other character matches only itself.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool sameNameNoCase(std::u16string_view wide, std::string_view ascii) {
    if (wide.size() != ascii.size())
        return false;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        // Without the unsigned char step, a byte such as 0xE9 would become 0xFFE9 where char is
        // signed.
        if (asciiLower(wide[i]) != asciiLower(static_cast<unsigned char>(ascii[i])))
            return false;
    }
    return true;
}

// invoke passes a declared type straight to VariantChangeType, so a table may name only these.
bool isConvertibleType(VARTYPE type) {
    return type == VT_I2 || type == VT_I4 || type == VT_INT || type == VT_BOOL || type == VT_BSTR;
}

// The converted arguments of one call; cleared when the call is over.
class ConvertedArguments {
public:
    explicit ConvertedArguments(std::size_t count)
        : m_values(count) {
        // The destructor clears every element, also those not reached when an earlier conversion
        // fails, so all must be valid from the start.
        for (VARIANT& value : m_values)
            VariantInit(&value);
    }
    ConvertedArguments(const ConvertedArguments&) = delete;
    ConvertedArguments& operator=(const ConvertedArguments&) = delete;
    ~ConvertedArguments() {
        for (VARIANT& value : m_values)
            VariantClear(&value);
    }
    std::span<VARIANT> values() { return m_values; }

private:
    std::vector<VARIANT> m_values;
};

std::u16string_view nameView(const OLECHAR* name) {
    // A view cannot be built from a null pointer; a null name is looked up as an empty one.
    return name ? std::u16string_view(name) : std::u16string_view();
}

void checkTable(const std::string& interfaceName, const std::vector<MethodDescription>& methods) {
    const auto fault = [&](const std::string& what) {
        throw std::logic_error("interface description " + interfaceName + ": " + what);
    };
    for (std::size_t i = 0; i < methods.size(); ++i) {
        // Comparing with the earlier entries only covers each pair once.
        for (std::size_t j = 0; j < i; ++j) {
            if (methods[j].id == methods[i].id)
                fault("dispatch id " + std::to_string(methods[i].id) + " used twice");
            if (methods[j].name == methods[i].name)
                fault("name " + methods[i].name + " used twice");
        }
        for (const ParamDescription& param : methods[i].params) {
            if (!isConvertibleType(param.type))
                fault(methods[i].name + "(" + param.name + "): unsupported type");
        }
    }
}

} // namespace

InterfaceDescription::InterfaceDescription(const IID& iid, std::string name,
                                           std::vector<MethodDescription> methods)
    : m_iid(iid)
    , m_name(std::move(name))
    , m_methods(std::move(methods)) {
    // Passes the members, because the constructor's parameters have been moved from.
    checkTable(m_name, m_methods);
}

const MethodDescription* InterfaceDescription::findMethod(DISPID id) const {
    for (const MethodDescription& method : m_methods) {
        if (method.id == id)
            return &method;
    }
    return nullptr;
}

const MethodDescription* InterfaceDescription::findMethod(std::u16string_view name) const {
    for (const MethodDescription& method : m_methods) {
        if (sameNameNoCase(name, method.name))
            return &method;
    }
    return nullptr;
}

HRESULT InterfaceDescription::getIDsOfNames(const OLECHAR* const* names, UINT count,
                                            DISPID* ids) const {
    if (!names || !ids)
        return E_POINTER;
    if (count == 0)
        return S_OK;
    HRESULT hr = S_OK;
    // The first name is the method, the others its parameters: for f(a, b), the names f and b give
    // f's id and 1. After an unknown name the loop goes on, so each entry of ids is set.
    const MethodDescription* method = findMethod(nameView(names[0]));
    ids[0] = method ? method->id : DISPID_UNKNOWN;
    if (!method)
        hr = DISP_E_UNKNOWNNAME;
    for (UINT i = 1; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
        for (std::size_t p = 0; method && p < method->params.size(); ++p) {
            if (sameNameNoCase(nameView(names[i]), method->params[p].name))
                ids[i] = static_cast<DISPID>(p);
        }
        if (ids[i] == DISPID_UNKNOWN)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT InterfaceDescription::invoke(DISPID member, REFIID riid, WORD flags,
                                     const DISPPARAMS* params, VARIANT* result, UINT* argumentError,
                                     const Call& call) const {
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    const MethodDescription* method = findMethod(member);
    // Tested as a bit, so a call that combines DISPATCH_METHOD with DISPATCH_PROPERTYGET passes
    // too.
    if (!method || !(flags & DISPATCH_METHOD))
        return DISP_E_MEMBERNOTFOUND;
    if (!params)
        return E_INVALIDARG;
    if (params->cNamedArgs != 0)
        return DISP_E_NONAMEDARGS;
    const std::size_t count = method->params.size();
    if (params->cArgs != count)
        return DISP_E_BADPARAMCOUNT;
    if (count != 0 && !params->rgvarg)
        return E_INVALIDARG;

    ConvertedArguments args(count);
    for (std::size_t i = 0; i < count; ++i) {
        // With three parameters, the first is read from rgvarg[2] and the last from rgvarg[0].
        const std::size_t position = count - 1 - i;
        const HRESULT hr = VariantChangeType(&args.values()[i], &params->rgvarg[position], 0,
                                             method->params[i].type);
        if (FAILED(hr)) {
            // Reported as an index into rgvarg: a bad first argument of three gives 2.
            if (argumentError)
                *argumentError = static_cast<UINT>(position);
            return hr == DISP_E_OVERFLOW || hr == E_OUTOFMEMORY ? hr : DISP_E_TYPEMISMATCH;
        }
    }
    // VariantInit overwrites without freeing, so a caller that reuses a variant must clear it
    // first, as EventSource::fire does.
    if (result)
        VariantInit(result);
    // The converted arguments are cleared on return; the function must copy any string it wants to
    // keep.
    return call(*method, args.values());
}

} // namespace com
