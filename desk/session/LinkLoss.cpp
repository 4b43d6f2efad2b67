#include "desk/session/LinkLoss.h"

#include "desk/lineboard/BoardWithoutCalls.h"
#include "desk/lineboard/LinkStatus.h"
#include "desk/session/ConnectionStates.h"
#include "desk/session/DeskContext.h"
#include "desk/session/Heartbeat.h"
#include "desk/session/ScoraLink.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/DeskClock.h"

#include <algorithm>

namespace {

constexpr std::int64_t DefaultIntervalMs = 3000;
constexpr std::int64_t DefaultRetries = 3;
// Far beyond any allowance the heartbeat dialog can set, and well inside
// the desk clock's 49 days of tick counts.
constexpr std::int64_t LongestAllowanceMs = 24LL * 60 * 60 * 1000;

std::int64_t orDefault(std::int32_t value, std::int64_t fallback) {
    return value > 0 ? value : fallback;
}

std::chrono::milliseconds wakeInterval(const SessionState& session) {
    return std::chrono::milliseconds(
        std::min(orDefault(session.HeartbeatIntervalMs, DefaultIntervalMs), LongestAllowanceMs));
}

} // namespace

std::chrono::milliseconds ServerSilenceAllowance(const SessionState& session) {
    const std::int64_t allowance = orDefault(session.HeartbeatIntervalMs, DefaultIntervalMs) *
                                   orDefault(session.HeartbeatRetries, DefaultRetries);
    return std::chrono::milliseconds(std::min(allowance, LongestAllowanceMs));
}

bool ServerMayHaveSpokenSince(const DeskContext& desk, std::uint64_t heardBefore) {
    return desk.link.eventsHeard() != heardBefore || desk.link.afterEvents().isHandlingEvent();
}

ServerSilenceWatch::ServerSilenceWatch(DeskContext& desk)
    : m_desk(desk)
    , m_heard(desk.link.eventsHeard())
    , m_silentSince(forms::deskClock().tickCount())
    // The tick only wakes the waiting loop, which then looks again.
    , m_wake(forms::deskClock().createTimer([] {})) {
    m_wake->start(wakeInterval(desk.state.session));
}

ServerSilenceWatch::~ServerSilenceWatch() = default;

bool ServerSilenceWatch::tooLong() {
    const std::uint32_t now = forms::deskClock().tickCount();
    if (ServerMayHaveSpokenSince(m_desk, m_heard)) {
        m_heard = m_desk.link.eventsHeard();
        m_silentSince = now;
        return false;
    }
    // Unsigned: the tick count wraps.
    const std::uint32_t silentMs = now - m_silentSince;
    return silentMs >= ServerSilenceAllowance(m_desk.state.session).count();
}

void GiveLinkUp(DeskContext& desk) {
    SessionState& session = desk.state.session;
    StopHeartbeat(desk);
    desk.link.forgetConnection(QStringLiteral("Disconnect"));
    ResetToDisconnected(desk);
    ShowBoardWithoutCalls(desk.window, desk.state);
    ShowNotConnectedCaption(desk.window);
    session.LinkFailureCount += 1;
    ReportLinkDown(desk.window);
}
