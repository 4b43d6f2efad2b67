#include "platform/com/PendingCall.h"

#include "platform/com/ApartmentProxy.h"
#include "platform/com/StaApartment.h"

#include <memory>
#include <utility>

namespace com {

class PendingCall::Queued final : public StubCall {
public:
    Queued(std::uint64_t stub, DISPID member, WORD flags, DISPPARAMS& params)
        : StubCall(stub)
        , m_member(member)
        , m_flags(flags)
        , m_params(params) {}

private:
    HRESULT call(IDispatch& object) override {
        return object.Invoke(m_member, IID_NULL, LOCALE_USER_DEFAULT, m_flags, &m_params, nullptr,
                             nullptr, nullptr);
    }

    const DISPID m_member;
    const WORD m_flags;
    // Borrowed from the caller until the call is over.
    DISPPARAMS& m_params;
};

PendingCall::PendingCall() = default;

PendingCall::~PendingCall() {
    finish();
}

namespace {

// The proxy through which a call of object is queued to another apartment;
// null for an object that the caller's own apartment runs at once.
ApartmentProxy* proxyOfAnotherApartment(IDispatch& object) {
    auto* const proxy = dynamic_cast<ApartmentProxy*>(&object);
    return proxy && !StaApartment::isCurrent(proxy->home()) ? proxy : nullptr;
}

} // namespace

bool PendingCall::queues(IDispatch& object) {
    return proxyOfAnotherApartment(object) != nullptr;
}

void PendingCall::begin(IDispatch& object, DISPID member, WORD flags, DISPPARAMS& params) {
    finish();
    ApartmentProxy* const proxy = proxyOfAnotherApartment(object);
    if (!proxy) {
        // The caller's own apartment: nothing to queue, nobody to wait for.
        m_result = object.Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, nullptr,
                                 nullptr, nullptr);
        return;
    }
    auto queued = std::make_unique<Queued>(proxy->stub(), member, flags, params);
    if (!proxy->home().post(*queued)) {
        m_result = RPC_E_DISCONNECTED;
        return;
    }
    m_queued = std::move(queued);
}

HRESULT PendingCall::finish() {
    if (m_queued) {
        const HRESULT result = m_queued->waitForResult();
        m_queued.reset();
        return result;
    }
    return std::exchange(m_result, std::nullopt).value_or(E_UNEXPECTED);
}

bool PendingCall::unfinished() const {
    return m_queued || m_result;
}

bool PendingCall::isOver() const {
    return !m_queued || m_queued->isOver();
}

} // namespace com
