#pragma once

// ComPtr<T>: holds one reference to a COM interface and releases it when it goes.
// Copying adds a reference, moving hands it over. The only place outside the
// objects themselves that calls AddRef and Release.
//
// Thread: a ComPtr is a plain value; the object's own contract says from which
// threads it may be called.

#include "platform/com/Unknown.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace com {

template <class T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}

    // Takes a new reference to object.
    explicit ComPtr(T* object)
        : m_object(object) {
        addRef();
    }

    // Adopts a reference that the caller already owns (an out parameter's).
    static ComPtr adopt(T* object) {
        ComPtr result;
        result.m_object = object;
        return result;
    }

    ComPtr(const ComPtr& other)
        : m_object(other.m_object) {
        addRef();
    }
    ComPtr(ComPtr&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)) {}

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ComPtr(const ComPtr<U>& other)
        : m_object(other.get()) {
        addRef();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ComPtr(ComPtr<U>&& other) noexcept
        : m_object(other.detach()) {}

    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    ~ComPtr() { reset(); }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    void reset() {
        if (T* object = std::exchange(m_object, nullptr))
            object->Release();
    }

    // Gives up the reference without releasing it: for handing it over to a call
    // that takes ownership.
    [[nodiscard]] T* detach() { return std::exchange(m_object, nullptr); }

    // For out parameters: releases what is held and returns the slot to fill.
    T** put() {
        reset();
        return &m_object;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }

    // QueryInterface for U; null when the object does not have it.
    template <class U> ComPtr<U> as() const {
        ComPtr<U> result;
        if (m_object)
            m_object->QueryInterface(U::iid, result.putVoid());
        return result;
    }

    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.m_object == b.m_object; }
    friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.m_object == nullptr; }

private:
    void addRef() {
        if (m_object)
            m_object->AddRef();
    }

    T* m_object = nullptr;
};

} // namespace com
