#pragma once

// DualInterface<I>: the type library of a dual interface I, written as a table
// that binds each dispatch id to I's method, and the Invoke that converts a
// caller's arguments to the declared types and calls that method on an object.
//
//   const com::DualInterface<IScora>& IScora::dispatchInterface() {
//       static const com::DualInterface<IScora> table{IID_IScora, "IScora", {
//           {1, "Connect", &IScora::Connect,
//            {{"strHostPort", VT_BSTR}, {"strUser", VT_BSTR}, {"strPassword", VT_BSTR}}},
//           {2, "Disconnect", &IScora::Disconnect, {}},
//           ...}};
//       return table;
//   }
//
// A method returns HRESULT and takes BSTR (declared VT_BSTR), a 32-bit integer
// (VT_I4 or VT_INT) or a 16-bit one (VT_I2 or VT_BOOL); a row whose declared
// types do not fit the method throws std::logic_error when the table is built.
// Invoke returns what the method returned; a BSTR argument lives until then.
//
// Lifetime and thread: as InterfaceDescription.

#include "platform/com/InterfaceDescription.h"

#include <cstdint>
#include <functional>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace com {

namespace dual_detail {

template <class T>
constexpr bool isSupportedArgument =
    std::is_same_v<T, BSTR> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int16_t>;

template <class T> bool fits(VARTYPE declared) {
    if constexpr (std::is_same_v<T, BSTR>)
        return declared == VT_BSTR;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return declared == VT_I4 || declared == VT_INT;
    else
        return declared == VT_I2 || declared == VT_BOOL;
}

// Reads an argument that InterfaceDescription::invoke has converted to its declared type.
template <class T> T argumentAs(const VARIANT& value) {
    if constexpr (std::is_same_v<T, BSTR>)
        return value.bstrVal;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return value.vt == VT_INT ? value.intVal : value.lVal;
    else
        return value.vt == VT_BOOL ? value.boolVal : value.iVal;
}

} // namespace dual_detail

template <class I> class DualInterface {
public:
    using Caller = std::function<HRESULT(I& object, std::span<VARIANT> args)>;

    // One row of the table.
    class Method {
    public:
        template <class... Args>
        Method(DISPID id, std::string name, HRESULT (I::*function)(Args...),
               std::vector<ParamDescription> params)
            : m_description{id, std::move(name), std::move(params)} {
            static_assert((dual_detail::isSupportedArgument<Args> && ...),
                          "dual interface methods take BSTR, 32-bit or 16-bit integers");
            checkSignature<Args...>();
            m_caller = [function](I& object, std::span<VARIANT> args) {
                return [&]<std::size_t... N>(std::index_sequence<N...>) {
                    return (object.*function)(dual_detail::argumentAs<Args>(args[N])...);
                }
                (std::index_sequence_for<Args...>{});
            };
        }

    private:
        friend DualInterface;

        template <class... Args> void checkSignature() const {
            const auto& params = m_description.params;
            bool matches = params.size() == sizeof...(Args);
            std::size_t i = 0;
            ((matches = matches && dual_detail::fits<Args>(params[i++].type)), ...);
            if (!matches)
                throw std::logic_error("dual interface method " + m_description.name +
                                       ": declared parameters do not fit its signature");
        }

        MethodDescription m_description;
        Caller m_caller;
    };

    DualInterface(const IID& iid, std::string name, std::vector<Method> methods)
        : m_description(iid, std::move(name), descriptionsOf(methods)) {
        for (Method& method : methods)
            m_callers.push_back(std::move(method.m_caller));
    }

    const InterfaceDescription& description() const { return m_description; }

    HRESULT getIDsOfNames(REFIID riid, const OLECHAR* const* names, UINT count, DISPID* ids) const {
        if (riid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        return m_description.getIDsOfNames(names, count, ids);
    }

    // IDispatch::Invoke on object; see InterfaceDescription::invoke. The locale and
    // the exception information are not used.
    HRESULT invoke(I& object, DISPID member, REFIID riid, WORD flags, DISPPARAMS* params,
                   VARIANT* result, UINT* argumentError) const {
        return m_description.invoke(member, riid, flags, params, result, argumentError,
                                    [&](const MethodDescription& method, std::span<VARIANT> args) {
                                        const auto row = static_cast<std::size_t>(
                                            &method - m_description.methods().data());
                                        return m_callers[row](object, args);
                                    });
    }

private:
    static std::vector<MethodDescription> descriptionsOf(const std::vector<Method>& methods) {
        std::vector<MethodDescription> descriptions;
        for (const Method& method : methods)
            descriptions.push_back(method.m_description);
        return descriptions;
    }

    InterfaceDescription m_description;
    std::vector<Caller> m_callers; // in the order of m_description.methods()
};

// Implements IDispatch for a dual interface I from its table, which I names as
//   static const com::DualInterface<I>& dispatchInterface();
template <class I> class DispatchImpl : public I {
public:
    HRESULT GetIDsOfNames(REFIID riid, const OLECHAR* const* names, UINT count, LCID,
                          DISPID* ids) override {
        return I::dispatchInterface().getIDsOfNames(riid, names, count, ids);
    }

    // A method that throws fails the call, as it does through a proxy
    // (RPC_E_SERVERFAULT), instead of unwinding into the caller's code.
    HRESULT Invoke(DISPID member, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO*, UINT* argumentError) override {
        try {
            return I::dispatchInterface().invoke(*this, member, riid, flags, params, result,
                                                 argumentError);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (...) {
            return RPC_E_SERVERFAULT;
        }
    }

protected:
    ~DispatchImpl() = default;
};

} // namespace com
