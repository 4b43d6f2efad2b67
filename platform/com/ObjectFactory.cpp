#include "platform/com/ObjectFactory.h"

#include <new>
#include <utility>

namespace com {

ObjectFactory::ObjectFactory(ComModule& module, Creator creator)
    : m_moduleLock(module)
    , m_creator(std::move(creator)) {}

ObjectFactory::~ObjectFactory() {
    // LockServer(TRUE) calls that were never undone end with the factory.
    for (LONG i = m_serverLocks; i > 0; --i)
        m_moduleLock.module().unlock();
}

HRESULT ObjectFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    try {
        return m_creator(riid, object);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT ObjectFactory::LockServer(BOOL lock) {
    if (lock) {
        ++m_serverLocks;
        m_moduleLock.module().lock();
        return S_OK;
    }
    // An unlock without its lock is ignored rather than let the module go early.
    LONG locks = m_serverLocks;
    while (locks > 0 && !m_serverLocks.compare_exchange_weak(locks, locks - 1)) {
    }
    if (locks <= 0)
        return S_OK;
    m_moduleLock.module().unlock();
    return S_OK;
}

} // namespace com
