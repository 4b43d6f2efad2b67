/*
 * Turns the stored heartbeat interval into time limits for a silent or slow server, measures waits
 * against them, and takes the desk to its disconnected state. The limits build on one another: a
 * bounded interval, three of those for silence, five silences for one answer. ServerSilenceWatch
 * applies both limits to a single wait and only reports the result through tooLong(); the tearing
 * down is a separate call to GiveLinkUp.
 */
#include "desk/session/LinkLoss.h"

#include "desk/lineboard/BoardWithoutCalls.h"
#include "desk/lineboard/LinkStatus.h"
#include "desk/session/ConnectionStates.h"
#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/session/Heartbeat.h"
#include "desk/session/ScoraLink.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/DeskClock.h"

#include <algorithm>

namespace {

constexpr std::int64_t DefaultIntervalMs = 3000;
// Below this an interval leaves a server no time to answer at all.
constexpr std::int64_t ShortestIntervalMs = 1000;
constexpr std::int64_t TicksOfSilence = 3;
constexpr std::int64_t AllowancesPerAnswer = 5;
// Far beyond any interval the heartbeat dialog can set, and well inside the
// desk clock's 49 days of tick counts even as five allowances.
constexpr std::int64_t LongestIntervalMs = 60LL * 60 * 1000;

std::int64_t effectiveIntervalMs(const SessionState& session) {
    const std::int64_t stored = session.HeartbeatIntervalMs;
    // 0 or less gives 3000; otherwise the value is bounded, so 200 becomes 1000 and 7200000
    // becomes 3600000.
    if (stored <= 0)
        return DefaultIntervalMs;
    return std::clamp(stored, ShortestIntervalMs, LongestIntervalMs);
}

// Milliseconds of the desk clock since the tick count `since`.
std::uint32_t deskClockAge(std::uint32_t since) {
    // Unsigned: the tick count wraps.
    return forms::deskClock().tickCount() - since;
}

} // namespace

std::chrono::milliseconds HeartbeatTickInterval(const SessionState& session) {
    return std::chrono::milliseconds(effectiveIntervalMs(session));
}

std::chrono::milliseconds ServerSilenceAllowance(const SessionState& session) {
    return HeartbeatTickInterval(session) * TicksOfSilence;
}

std::int32_t SilentTicksBeforeLinkDown(const SessionState&) {
    return static_cast<std::int32_t>(TicksOfSilence);
}

// At the default interval of 3000 ms the silence allowance is 9000 ms and this limit 45000 ms.
std::chrono::milliseconds UnansweredRequestLimit(const SessionState& session) {
    return ServerSilenceAllowance(session) * AllowancesPerAnswer;
}

AnswerClock StartAnswerClock(const DeskContext& desk) {
    return AnswerClock{forms::deskClock().tickCount(), desk.link.afterEvents().heldBackMs()};
}

std::int64_t AnswerAgeMs(const DeskContext& desk, const AnswerClock& clock) {
    // heldBackMs() is a running total, so only its growth since the clock started is taken off: 50
    // s elapsed with 10 s held back is an age of 40 s.
    const std::uint64_t heldBack = desk.link.afterEvents().heldBackMs() - clock.heldBackBefore;
    return static_cast<std::int64_t>(deskClockAge(clock.startedAt)) -
           static_cast<std::int64_t>(heldBack);
}

bool ServerMayHaveSpokenSince(const DeskContext& desk, std::uint64_t heardBefore) {
    return desk.link.eventsHeard() != heardBefore ||
           desk.link.afterEvents().isHoldingBackForDialog();
}

ServerSilenceWatch::ServerSilenceWatch(DeskContext& desk)
    : m_desk(desk)
    , m_heard(desk.link.eventsHeard())
    , m_started(StartAnswerClock(desk))
    , m_silentSince(m_started.startedAt)
    // The tick only wakes the waiting loop, which then looks again.
    , m_wake(forms::deskClock().createTimer([] {})) {
    m_wake->start(std::chrono::milliseconds(effectiveIntervalMs(desk.state.session)));
}

ServerSilenceWatch::~ServerSilenceWatch() = default;

bool ServerSilenceWatch::tooLong() {
    const SessionState& session = m_desk.state.session;
    // Tested before the traffic check, and m_started is never moved, so other events cannot
    // stretch the wait past this limit.
    if (AnswerAgeMs(m_desk, m_started) >= UnansweredRequestLimit(session).count())
        return true;
    if (ServerMayHaveSpokenSince(m_desk, m_heard)) {
        m_heard = m_desk.link.eventsHeard();
        // The silence is measured afresh from here, while the age of the answer runs on.
        m_silentSince = forms::deskClock().tickCount();
        return false;
    }
    return deskClockAge(m_silentSince) >= ServerSilenceAllowance(session).count();
}

void GiveLinkUp(DeskContext& desk, LinkDownBox box) {
    SessionState& session = desk.state.session;
    StopHeartbeat(desk);
    desk.link.forgetConnection(QStringLiteral("Disconnect"));
    // The calls are logged before the board is emptied below.
    desk.services.LogCallsCutOffByLinkLoss();
    ResetToDisconnected(desk);
    ShowBoardWithoutCalls(desk.window, desk.state);
    ShowNotConnectedCaption(desk.window);
    // Road::linkLost compares this count with the one at its start, so raising it ends the road's
    // wait for a show.
    session.LinkFailureCount += 1;
    if (box == LinkDownBox::Shown)
        ReportLinkDown(desk.window);
    else
        ShowLinkDown(desk.window);
}
