#pragma once

// ObjectFactory: the class factory of one class of an in-process server.
//
//   extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
//       if (clsid != CLSID_Scora)
//           return CLASS_E_CLASSNOTAVAILABLE;
//       return com::makeClassFactory<CScora>(g_module)->QueryInterface(riid, object);
//   }
//
// makeClassFactory<T> makes each object as makeComObject<T>(module): T's constructor
// takes the ComModule and holds a ModuleLock on it. Aggregation is refused
// (CLASS_E_NOAGGREGATION).
//
// Lifetime: reference-counted; holds its module while it lives, and for each
// LockServer(TRUE) not yet undone. Thread: any.

#include "platform/com/ClassFactory.h"
#include "platform/com/ComModule.h"
#include "platform/com/ComObject.h"

#include <atomic>
#include <functional>

namespace com {

class ObjectFactory final : public ComObject<IClassFactory> {
public:
    // Makes one object and answers riid from it.
    using Creator = std::function<HRESULT(REFIID riid, void** object)>;

    ObjectFactory(ComModule& module, Creator creator);
    ~ObjectFactory() override;

    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    HRESULT LockServer(BOOL lock) override;

private:
    ModuleLock m_moduleLock;
    Creator m_creator;
    std::atomic<LONG> m_serverLocks{0};
};

template <class T> ComPtr<IClassFactory> makeClassFactory(ComModule& module) {
    return makeComObject<ObjectFactory>(module, [&module](REFIID riid, void** object) {
        return makeComObject<T>(module)->QueryInterface(riid, object);
    });
}

} // namespace com
