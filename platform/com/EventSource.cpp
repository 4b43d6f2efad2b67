/*
 * Keeps the sinks advised on one source interface and raises events on them. Advise stores a sink
 * in a slot under a new cookie, Unadvise empties the slot with that cookie, and fire walks the
 * slots by index. Slots are emptied but not erased, so fire's indexes stay valid when a sink
 * changes the connections in the middle of an event.
 */
#include "platform/com/EventSource.h"

#include <algorithm>

namespace com {
namespace {

// The arguments as one sink receives them: fresh copies, last one first.
class SinkArguments {
public:
    explicit SinkArguments(std::span<const VariantValue> args)
        : m_values(args.size()) {
        for (std::size_t i = 0; i < args.size(); ++i) {
            // With three arguments, args[0] lands in m_values[2] and args[2] in m_values[0].
            VARIANT& value = m_values[args.size() - 1 - i];
            VariantInit(&value);
            // Out of memory leaves the argument empty; the event goes out all the same.
            VariantCopy(&value, &args[i].variant());
        }
    }
    // The destructor clears the variants, so two copies holding the same strings would free them
    // twice.
    SinkArguments(const SinkArguments&) = delete;
    SinkArguments& operator=(const SinkArguments&) = delete;
    ~SinkArguments() {
        for (VARIANT& value : m_values)
            VariantClear(&value);
    }

    // Points into m_values, so the result is good only while this object lives.
    DISPPARAMS params() {
        return {m_values.data(), nullptr, static_cast<UINT>(m_values.size()), 0};
    }

private:
    std::vector<VARIANT> m_values;
};

} // namespace

EventSource::EventSource(IUnknown& owner, const IID& sourceIid)
    : m_owner(owner)
    , m_sourceIid(sourceIid) {}

EventSource::~EventSource() = default;

HRESULT EventSource::QueryInterface(REFIID riid, void** object) {
    if (!object)
        return E_POINTER;
    if (riid != IUnknown::iid && riid != IConnectionPoint::iid) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

ULONG EventSource::AddRef() {
    return m_owner.AddRef();
}

ULONG EventSource::Release() {
    return m_owner.Release();
}

HRESULT EventSource::GetConnectionInterface(IID* riid) {
    if (!riid)
        return E_POINTER;
    *riid = m_sourceIid;
    return S_OK;
}

HRESULT EventSource::Advise(IUnknown* sink, DWORD* cookie) {
    if (!sink || !cookie)
        return E_POINTER;
    *cookie = 0;
    // A source interface is a dispatch interface: the sink answers it with its IDispatch.
    void* answered = nullptr;
    if (FAILED(sink->QueryInterface(m_sourceIid, &answered)) || !answered)
        return CONNECT_E_CANNOTCONNECT;
    // QueryInterface has already counted this reference; adopt takes it over without another
    // AddRef.
    auto dispatch = ComPtr<IDispatch>::adopt(static_cast<IDispatch*>(answered));

    // 0 marks an empty slot and a failed Advise, so a counter that wraps from 0xFFFFFFFF to 0
    // moves on to 1.
    if (++m_lastCookie == 0)
        ++m_lastCookie;
    // Searched only after QueryInterface, which runs the sink's code and could change m_slots
    // under an earlier iterator.
    auto empty =
        std::find_if(m_slots.begin(), m_slots.end(), [](const Slot& slot) { return !slot.sink; });
    if (empty == m_slots.end())
        empty = m_slots.insert(m_slots.end(), Slot{});
    empty->cookie = m_lastCookie;
    empty->sink = std::move(dispatch);
    *cookie = m_lastCookie;
    return S_OK;
}

HRESULT EventSource::Unadvise(DWORD cookie) {
    auto slot = std::find_if(m_slots.begin(), m_slots.end(), [cookie](const Slot& candidate) {
        return candidate.sink && candidate.cookie == cookie;
    });
    if (cookie == 0 || slot == m_slots.end())
        return CONNECT_E_NOCONNECTION;
    // The slot is already empty when the local reference goes at return, so a nested Advise may
    // reuse it or grow the vector.
    slot->cookie = 0;
    // Released last: the sink's destruction may call back into this point.
    ComPtr<IDispatch> released = std::move(slot->sink);
    return S_OK;
}

std::size_t EventSource::connectionCount() const {
    return static_cast<std::size_t>(std::count_if(m_slots.begin(), m_slots.end(),
                                                  [](const Slot& slot) { return !!slot.sink; }));
}

void EventSource::fire(DISPID event, std::span<const VariantValue> args, VARIANT* result) {
    // With two slots at the start, a sink advised meanwhile into a third waits for the next event;
    // one that takes an empty slot further on still gets this one.
    const std::size_t slots = m_slots.size();
    for (std::size_t i = 0; i < slots; ++i) {
        // Held for the call: the sink may Unadvise itself meanwhile.
        const ComPtr<IDispatch> sink = m_slots[i].sink;
        if (!sink)
            continue;
        SinkArguments sinkArgs(args);
        DISPPARAMS params = sinkArgs.params();
        // Frees the previous sink's value; the caller must therefore pass an initialized variant.
        if (result)
            VariantClear(result);
        // Deliberately not looked at: a failing sink does not stop the others.
        sink->Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result,
                     nullptr, nullptr);
    }
}

HRESULT findConnectionPoint(std::initializer_list<EventSource*> sources, REFIID riid,
                            IConnectionPoint** point) {
    if (!point)
        return E_POINTER;
    *point = nullptr;
    for (EventSource* source : sources) {
        // The reference handed out is counted on the owner, and the caller must release it.
        if (source->sourceIid() == riid)
            return source->QueryInterface(IConnectionPoint::iid, reinterpret_cast<void**>(point));
    }
    return CONNECT_E_NOCONNECTION;
}

} // namespace com
