#pragma once

// ComObject<Interfaces...>: the IUnknown of an object that implements the listed
// interfaces: a reference count, and a QueryInterface that answers IUnknown, each
// listed interface and every interface these extend (their Base chain).
//
//   class CScora final : public com::ComObject<com::DispatchImpl<IScora>,
//                                              IConnectionPointContainer> { ... };
//   com::ComPtr<CScora> scora = com::makeComObject<CScora>(module);
//
// Lifetime: created by makeComObject, destroyed by its last Release. A class that
// answers more (an identifier known only at run time) overrides QueryInterface and
// falls back to ComObject's.
// Thread: the count is atomic, so references may be taken and dropped anywhere;
// the object's methods keep to its apartment's thread.

#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"

#include <atomic>
#include <type_traits>
#include <utility>

namespace com {

template <class... Interfaces> class ComObject : public Interfaces... {
    static_assert(sizeof...(Interfaces) > 0, "a COM object implements at least one interface");

public:
    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = find<Interfaces...>(riid);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    ULONG AddRef() override { return ++m_references; }

    ULONG Release() override {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;
    virtual ~ComObject() = default;

    // The object's identity: its IUnknown is that of the first listed interface.
    IUnknown* identity() { return static_cast<First*>(this); }

private:
    template <class First, class...> struct FirstOf { using Type = First; };
    using First = typename FirstOf<Interfaces...>::Type;

    // Walks Listed's Base chain from the listed interface itself.
    template <class Listed, class Current> void* findInChain(REFIID riid) {
        if constexpr (std::is_same_v<Current, IUnknown>) {
            return nullptr;
        } else {
            if (riid == Current::iid)
                return static_cast<Current*>(static_cast<Listed*>(this));
            return findInChain<Listed, typename Current::Base>(riid);
        }
    }

    template <class Listed, class... Rest> void* find(REFIID riid) {
        if (riid == IUnknown::iid)
            return identity();
        if (void* found = findInChain<Listed, Listed>(riid))
            return found;
        if constexpr (sizeof...(Rest) > 0)
            return find<Rest...>(riid);
        else
            return nullptr;
    }

    std::atomic<ULONG> m_references{0};
};

// Creates a T (a ComObject) and hands out the first reference to it.
template <class T, class... Args> ComPtr<T> makeComObject(Args&&... args) {
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}

} // namespace com
