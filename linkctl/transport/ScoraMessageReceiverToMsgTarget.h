#pragma once

// The frame reader's sink in the read thread: passes every complete payload to
// the message target of the connection being read, tagged with its context.
//
// Thread contract: owned and used by the read thread alone.

#include "linkctl/transport/IScoraMessageReceiver.h"

#include <utility>

namespace linkctl {

class IMessageTarget;

class ScoraMessageReceiverToMsgTarget final : public IScoraMessageReceiver {
public:
    // Who the next payloads go to; a null target refuses them.
    void SetTarget(IMessageTarget* target, DWORD context) {
        m_target = target;
        m_context = context;
    }

    bool OnFrame(const BYTE* payload, DWORD length) override;

    // Whether a payload went to the target since the last call.
    bool takeDelivered() { return std::exchange(m_delivered, false); }
    IMessageTarget* target() const { return m_target; }

private:
    IMessageTarget* m_target = nullptr;
    DWORD m_context = 0;
    bool m_delivered = false;
};

} // namespace linkctl
