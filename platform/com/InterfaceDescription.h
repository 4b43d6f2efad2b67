#pragma once

// InterfaceDescription: what a type library says about a dispatch interface: its
// identifier, its name, and for each member its dispatch id, its name and the
// names and types of its parameters. From it a described Invoke checks and
// converts a caller's arguments (InterfaceDescription::invoke), GetIDsOfNames
// answers, and a sink makes sense of the events of a source interface.
//
// Lifetime: descriptions are tables of the program, built once (a function-local
// static) and never changed; whatever refers to one expects it to outlive it.
// Thread: immutable, so any thread.

#include "platform/com/Dispatch.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace com {

struct ParamDescription {
    std::string name;
    VARTYPE type; // VT_I2, VT_I4, VT_INT, VT_BOOL or VT_BSTR
};

struct MethodDescription {
    DISPID id;
    std::string name;
    std::vector<ParamDescription> params; // in declared order
};

class InterfaceDescription {
public:
    // Throws std::logic_error on a table fault: a dispatch id or a name used
    // twice, or a parameter type this layer does not convert to.
    InterfaceDescription(const IID& iid, std::string name, std::vector<MethodDescription> methods);

    const IID& iid() const { return m_iid; }
    const std::string& name() const { return m_name; }
    const std::vector<MethodDescription>& methods() const { return m_methods; }

    const MethodDescription* findMethod(DISPID id) const;
    // Names compare without regard to case, as automation names do.
    const MethodDescription* findMethod(std::u16string_view name) const;

    // IDispatch::GetIDsOfNames: a parameter's id is its position in the declaration.
    HRESULT getIDsOfNames(const OLECHAR* const* names, UINT count, DISPID* ids) const;

    // Receives the arguments converted to their declared types, in declared order.
    using Call = std::function<HRESULT(const MethodDescription& method, std::span<VARIANT> args)>;

    // IDispatch::Invoke for a member called as a method: checks the kind of call and
    // the number of arguments, converts each to its declared type (reversing
    // rgvarg's order) and hands them to call, whose result Invoke returns. The
    // result variant, if any, is left VT_EMPTY. Errors: DISP_E_UNKNOWNINTERFACE (riid
    // not IID_NULL), DISP_E_MEMBERNOTFOUND (unknown id, or not called as a method),
    // DISP_E_NONAMEDARGS, DISP_E_BADPARAMCOUNT, and DISP_E_TYPEMISMATCH or
    // DISP_E_OVERFLOW with *argumentError set.
    HRESULT invoke(DISPID member, REFIID riid, WORD flags, const DISPPARAMS* params,
                   VARIANT* result, UINT* argumentError, const Call& call) const;

private:
    IID m_iid;
    std::string m_name;
    std::vector<MethodDescription> m_methods;
};

} // namespace com
