/*
 * Edits the heartbeat settings held in the session state. Loading copies the session into the
 * option buttons and sliders, and from then on the edits live in the controls alone. Saving moves
 * them to the session first, then to the registry, and last to the main window's HeartBeatTimer,
 * whose interval is worked out from the updated session.
 */
#include "desk/session/frmHeartBeat.h"

#include "desk/session/CentreOnScreen.h"
#include "desk/session/DeskContext.h"
#include "desk/session/LinkLoss.h"
#include "desk/session/SettingsStore.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MillisecondsPerSecond = 1000;

// A stored value beyond the slider's range shows as the nearest end.
void showWithin(forms::Slider& slider, double value) {
    // With the interval slider's range of 1 to 60, a stored 90 seconds shows as 60 and 0 shows as
    // 1. Clamping as a double comes before the cast, so a large value cannot overflow the int.
    const double clamped =
        std::clamp(value, static_cast<double>(slider.min()), static_cast<double>(slider.max()));
    slider.setValue(static_cast<int>(clamped));
}

} // namespace

frmHeartBeat::frmHeartBeat(DeskContext& desk)
    : forms::Form(QStringLiteral("frmHeartBeat"))
    , m_desk(desk) {}

frmHeartBeat::~frmHeartBeat() = default;

void frmHeartBeat::design() {
    setCaption(tr("Configure Heartbeat"));
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setWidth(5070);
    setHeight(3540);

    optEnable.setCaption(tr("Enabled"));
    optEnable.move(360, 240, 1335, 255);
    optDisable.setCaption(tr("Disabled"));
    optDisable.move(2160, 240, 1635, 255);

    lblInterval.setCaption(tr("Heartbeat Interval:"));
    lblInterval.move(360, 720, 2295, 255);
    lblSec.move(2700, 720, 495, 255);
    lblSeconds.setCaption(tr("Seconds"));
    lblSeconds.move(3240, 720, 1095, 255);
    sldrInterval.setMin(1);
    sldrInterval.setMax(60);
    sldrInterval.setTickFrequency(5);
    sldrInterval.move(240, 1020, 4500, 375);

    lblRetryCount.setCaption(tr("Number of Retries:"));
    lblRetryCount.move(360, 1560, 2295, 255);
    lblRetries.move(2700, 1560, 495, 255);
    sldrRetry.setMin(1);
    sldrRetry.setMax(10);
    sldrRetry.move(240, 1860, 4500, 375);

    cmdSave.setCaption(tr("Save"));
    cmdSave.move(1080, 2520, 1215, 375);
    cmdCancel.setCaption(tr("Cancel"));
    cmdCancel.move(2640, 2520, 1215, 375);
    cmdCancel.setCancel(true);

    // The handlers keep the number labels in step with the sliders as they move.
    sldrInterval.change = [this] {
        lblSec.setCaption(QString::number(sldrInterval.value()));
    };
    sldrRetry.change = [this] {
        lblRetries.setCaption(QString::number(sldrRetry.value()));
    };
    cmdSave.click = [this] {
        cmdSave_Click();
    };
    cmdCancel.click = [this] {
        unload();
    };
}

// Rounding can change a stored interval: 2500 ms is 2.5 and shows as 2, 3500 ms is 3.5 and shows
// as 4. Saving without moving the slider then stores 2000 or 4000 ms.
void frmHeartBeat::onLoad() {
    const SessionState& session = m_desk.state.session;
    if (session.HeartbeatEnabled)
        optEnable.setValue(true);
    else
        optDisable.setValue(true);
    // Whole seconds, halves to the even one.
    showWithin(sldrInterval, std::nearbyint(static_cast<double>(session.HeartbeatIntervalMs) /
                                            MillisecondsPerSecond));
    showWithin(sldrRetry, session.HeartbeatRetries);
    // The labels are filled from the sliders, not the session, so they show the rounded and
    // clamped values that Save would store.
    lblSec.setCaption(QString::number(sldrInterval.value()));
    lblRetries.setCaption(QString::number(sldrRetry.value()));
    centreOnScreen(*this);
}

void frmHeartBeat::cmdSave_Click() {
    SessionState& session = m_desk.state.session;
    forms::Timer& timer = m_desk.window.HeartBeatTimer;
    // The timer stays off while its settings change and is switched on again below only if the
    // heartbeat is enabled.
    timer.setEnabled(false);
    session.HeartbeatIntervalMs = sldrInterval.value() * MillisecondsPerSecond;
    session.HeartbeatRetries = sldrRetry.value();
    session.HeartbeatEnabled = optEnable.value();
    const HKEY root = session.SettingsRoot;
    // This value is written inverted, 0 for on and 1 for off, unlike the session flag it comes
    // from.
    RegSaveDword(root, SettingsStore, QStringLiteral("HeartBeatEnabled"),
                 session.HeartbeatEnabled ? 0 : 1);
    RegSaveDword(root, SettingsStore, QStringLiteral("HeartBeatRetryCount"),
                 session.HeartbeatRetries);
    RegSaveDword(root, SettingsStore, QStringLiteral("HeartBeatInterval"),
                 session.HeartbeatIntervalMs);
    // HeartbeatTickInterval takes the session, so this must come after the new values have been
    // assigned to it.
    timer.setInterval(static_cast<int>(HeartbeatTickInterval(session).count()));
    timer.setEnabled(session.HeartbeatEnabled);
    unload();
}
