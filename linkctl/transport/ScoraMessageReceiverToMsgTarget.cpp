/*
 * Hands each payload on to the target and returns the target's own answer.
 */
#include "linkctl/transport/ScoraMessageReceiverToMsgTarget.h"

#include "linkctl/trace/TraceLogToFile.h"
#include "linkctl/transport/IMessageTarget.h"

namespace linkctl {

bool ScoraMessageReceiverToMsgTarget::OnFrame(const BYTE* payload, DWORD length) {
    TraceLogToFile::Instance().Print("Read thread: Received message... (%u)\n", m_context);
    if (!m_target)
        return false;
    // Set before the call, so a refused payload counts as delivered too.
    m_delivered = true;
    return m_target->OnMessage(payload, length, m_context);
}

} // namespace linkctl
