/*
 * Joins a description and a handler into an IDispatch: the description looks up names, checks each
 * event and converts its arguments before the handler sees them.
 */
#include "platform/com/EventSink.h"

#include <utility>

namespace com {

EventSink::EventSink(const InterfaceDescription& source, Handler handler)
    : m_source(source)
    , m_handler(std::move(handler)) {}

HRESULT EventSink::QueryInterface(REFIID riid, void** object) {
    // The caller gets the plain IDispatch pointer under the source's identifier; a null object
    // falls through to the base class.
    if (object && riid == m_source.iid()) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    return ComObject::QueryInterface(riid, object);
}

HRESULT EventSink::GetIDsOfNames(REFIID riid, const OLECHAR* const* names, UINT count, LCID,
                                 DISPID* ids) {
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    return m_source.getIDsOfNames(names, count, ids);
}

HRESULT EventSink::Invoke(DISPID member, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                          VARIANT* result, EXCEPINFO*, UINT* argumentError) {
    return m_source.invoke(member, riid, flags, params, result, argumentError, m_handler);
}

} // namespace com
