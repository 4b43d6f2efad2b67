/*
 * Defines a small dispatch interface, the table that ties its dispatch ids to methods and
 * parameter types, and a class implementing it that keeps what it was called with. Notes may
 * arrive on other threads, so they sit behind a mutex and a test can wait on an event for a given
 * number of them. Stored arguments are appended without that lock, so read them only when no Store
 * call can be running.
 */
#pragma once

// Probe: a dual-interface object for the tests, which records what reaches it,
// on which thread, and how many of it are alive.

#include "platform/com/ComObject.h"
#include "platform/com/DualInterface.h"
#include "platform/win32/Event.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class IProbe : public IDispatch {
public:
    using Base = IDispatch;
    static constexpr IID iid{
        0x7A3E9F10, 0x1C2B, 0x4D5E, {0x9F, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD}};
    static const com::DualInterface<IProbe>& dispatchInterface();

    enum : DISPID { kStore = 1, kFail = 2, kNote = 3 };

    virtual HRESULT Store(BSTR text, INT number, SHORT small, VARIANT_BOOL flag) = 0;
    virtual HRESULT Fail(LONG code) = 0;
    // Records n and the thread it ran on; throws for a negative n.
    virtual HRESULT Note(INT n) = 0;

protected:
    // Protected and not virtual, so the object cannot be deleted through an IProbe pointer; its
    // lifetime ends through Release.
    ~IProbe() = default;
};

// Built on the first call and shared from then on. The parameter types listed must follow the
// method signatures in number and order.
inline const com::DualInterface<IProbe>& IProbe::dispatchInterface() {
    static const com::DualInterface<IProbe> table{
        IProbe::iid,
        "IProbe",
        {
            {kStore,
             "Store",
             &IProbe::Store,
             {{"text", VT_BSTR}, {"number", VT_INT}, {"small", VT_I2}, {"flag", VT_BOOL}}},
            {kFail, "Fail", &IProbe::Fail, {{"code", VT_I4}}},
            {kNote, "Note", &IProbe::Note, {{"n", VT_INT}}},
        }};
    return table;
}

class Probe final : public com::ComObject<com::DispatchImpl<IProbe>> {
public:
    struct Stored {
        std::optional<std::u16string> text; // nullopt for a null BSTR
        INT number;
        SHORT small;
        VARIANT_BOOL flag;
    };
    struct Noted {
        INT n;
        std::thread::id thread;
    };

    static inline std::atomic<int> s_alive{0};
    // The thread of the last destruction.
    static inline std::thread::id s_destroyedOn;

    Probe() { ++s_alive; }
    ~Probe() override {
        // Recorded before the count drops, so a thread that sees s_alive fall also finds the
        // thread of that destruction.
        s_destroyedOn = std::this_thread::get_id();
        --s_alive;
    }

    HRESULT Store(BSTR text, INT number, SHORT small, VARIANT_BOOL flag) override {
        std::optional<std::u16string> copy;
        if (text)
            copy.emplace(text, SysStringLen(text));
        stored.push_back({copy, number, small, flag});
        return S_OK;
    }

    HRESULT Fail(LONG code) override { return code; }

    HRESULT Note(INT n) override {
        // Thrown before anything is recorded, so a negative n leaves no note and wakes no waiter.
        if (n < 0)
            throw std::runtime_error("negative note");
        std::lock_guard guard(m_mutex);
        m_notes.push_back({n, std::this_thread::get_id()});
        if (static_cast<int>(m_notes.size()) == m_awaitedNotes)
            m_awaitedReached.set();
        return S_OK;
    }

    std::vector<Noted> notes() const {
        std::lock_guard guard(m_mutex);
        return m_notes;
    }

    // Set once count notes have arrived.
    win32::Event& notesReached(int count) {
        // Setting the count and checking the notes under one lock leaves no gap: a note already
        // there is counted here, and a later one is compared with the new count in Note.
        std::lock_guard guard(m_mutex);
        m_awaitedNotes = count;
        if (static_cast<int>(m_notes.size()) >= count)
            m_awaitedReached.set();
        return m_awaitedReached;
    }

    std::vector<Stored> stored;

private:
    mutable std::mutex m_mutex;
    std::vector<Noted> m_notes;
    // No vector size equals -1, so Note signals nothing until a count has been asked for.
    int m_awaitedNotes = -1;
    // Manual reset keeps the event set, so a wait that begins after the last note returns at once.
    win32::Event m_awaitedReached{win32::Event::Reset::Manual, win32::Event::InitialState::Clear};
};
