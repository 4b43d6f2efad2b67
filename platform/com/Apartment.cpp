#include "platform/com/Apartment.h"

#include "platform/com/StaApartment.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>
#include <vector>

namespace {

// Milliseconds left until deadline, rounded up, as waitForAny takes them.
DWORD millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero())
        return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return ms >= static_cast<long long>(INFINITE) ? INFINITE - 1 : static_cast<DWORD>(ms);
}

} // namespace

HRESULT CoInitialize(void*) {
    return com::StaApartment::enterThread();
}

void CoUninitialize() {
    com::StaApartment::leaveThread();
}

std::size_t CoPumpIncomingCalls() {
    const auto apartment = com::StaApartment::current();
    return apartment ? apartment->pump() : 0;
}

bool CoHasIncomingCalls() {
    // Not copied: an event loop polls this, and the check runs no call that
    // could end the apartment.
    const auto& apartment = com::StaApartment::current();
    return apartment && apartment->hasQueuedCalls();
}

void CoSetIncomingCallHook(std::function<void()> hook) {
    com::StaApartment::setThreadHook(std::move(hook));
}

HRESULT CoWaitForMultipleHandles(DWORD timeoutMs, std::span<win32::WaitableObject* const> handles,
                                 std::size_t* index) {
    if (handles.empty())
        return E_INVALIDARG;
    const auto apartment = com::StaApartment::current();
    if (!apartment) {
        const auto result = win32::waitForAny(handles, timeoutMs, index);
        return result == win32::WaitResult::Signaled ? S_OK : RPC_S_CALLPENDING;
    }

    // The handles first: when one is signalled together with a queued call, the
    // wait ends and the call waits for the next pump. In this frame unless
    // there are many.
    std::array<win32::WaitableObject*, 8> inPlace{};
    std::vector<win32::WaitableObject*> onHeap;
    std::span<win32::WaitableObject*> objects;
    if (handles.size() < inPlace.size()) {
        objects = std::span(inPlace).first(handles.size() + 1);
    } else {
        onHeap.resize(handles.size() + 1);
        objects = onHeap;
    }
    std::ranges::copy(handles, objects.begin());
    objects.back() = &apartment->callQueued();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);

    for (;;) {
        const DWORD wait = timeoutMs == INFINITE ? INFINITE : millisecondsUntil(deadline);
        std::size_t signaled = 0;
        if (win32::waitForAny(objects, wait, &signaled) == win32::WaitResult::TimedOut)
            return RPC_S_CALLPENDING;
        if (signaled < handles.size()) {
            if (index)
                *index = signaled;
            return S_OK;
        }
        apartment->pump();
    }
}
