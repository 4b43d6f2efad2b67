#pragma once

// EventSource: the connection point of one source interface, held inside the
// object that raises its events (the owner), and the raising of an event on every
// advised sink.
//
//   class CScora ... {
//       com::EventSource m_events{*identity(), DIID__IScoraEvents};
//       HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override {
//           return com::findConnectionPoint({&m_events}, riid, point);
//       }
//       void Fire_SendMode(LONG session, LONG talent) {
//           m_events.fire(5, {com::VariantValue::i4(session), com::VariantValue::i4(talent)});
//       }
//   };
//
// Sinks are kept in slots: a new sink takes the first empty slot, Unadvise empties
// its slot. fire takes the number of slots once, then for each slot in order that
// holds a sink: holds a reference to it, gives it fresh copies of the arguments
// (last one first, as DISPPARAMS wants), and calls its Invoke with DISPATCH_METHOD.
// What a sink returns is not looked at; a failing sink does not stop the others.
//
// Lifetime: a member of its owner. Its references are the owner's (AddRef and
// Release go to the owner), so a client that holds the point keeps the owner
// alive. It releases its sinks when destroyed.
// Thread: the owner's apartment. A sink may Advise or Unadvise while an event runs.

#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPointContainer.h"
#include "platform/com/Dispatch.h"
#include "platform/com/VariantValue.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

namespace com {

class EventSource final : public IConnectionPoint {
public:
    EventSource(IUnknown& owner, const IID& sourceIid);
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;
    ~EventSource();

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetConnectionInterface(IID* riid) override;
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;

    const IID& sourceIid() const { return m_sourceIid; }
    // Sinks advised now.
    std::size_t connectionCount() const;

    // args in declared order. result, when given, is cleared before each sink's call
    // and holds what the last sink returned.
    void fire(DISPID event, std::span<const VariantValue> args, VARIANT* result = nullptr);
    void fire(DISPID event, std::initializer_list<VariantValue> args, VARIANT* result = nullptr) {
        fire(event, std::span<const VariantValue>(args.begin(), args.size()), result);
    }

private:
    struct Slot {
        DWORD cookie = 0;
        ComPtr<IDispatch> sink;
    };

    IUnknown& m_owner;
    const IID m_sourceIid;
    std::vector<Slot> m_slots;
    DWORD m_lastCookie = 0;
};

// IConnectionPointContainer::FindConnectionPoint over an object's event sources.
HRESULT findConnectionPoint(std::initializer_list<EventSource*> sources, REFIID riid,
                            IConnectionPoint** point);

} // namespace com
