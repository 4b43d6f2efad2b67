#include "desk/lineboard/LampAnimations.h"

#include "desk/lineboard/LineModel.h"
#include "desk/lineboard/SecondsRing.h"
#include "desk/state/DeskState.h"
#include "desk/timeofday/TimeOfDay.h"
#include "desk/window/DesignPicture.h"
#include "desk/window/ScoraWindow.h"

#include "platform/forms/DeskClock.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int ClockTimerInterval = 2500;
// Hybrid columns 2 and 3 of a four-hybrid show keep their lines 12 slots on.
constexpr int OuterColumnsSlotOffset = 12;

// The slots the lamp ticks look at: those of the show's lines, as far as
// the tables reach, counted once per tick.
int slotsLookedAt(const SessionState& session) {
    return std::clamp(static_cast<int>(session.LineCount), 0, LineSlotCount);
}

void showLampPicture(forms::ControlArray<forms::Image>& lamps, int line, const QString& path) {
    if (lamps.exists(line))
        showPictureFile(lamps[line], path);
}

// In four-hybrid mode both lamps of the line show the animation of its slot.
void paintLampsOfSlot(ScoraWindow& window, const LayoutState& layout, int slot,
                      const QString& pictureName) {
    const QString path = LampPicturePath(layout, pictureName);
    showLampPicture(window.LEDIcon, slot, path);
    if (layout.FourHybridMode)
        showLampPicture(window.LEDIcon2, slot, path);
}

QString ringPictureName(int ringFrame) {
    switch (ringFrame) {
    case 1:
        return QStringLiteral("ring1.bmp");
    case 2:
        return QStringLiteral("ring2.bmp");
    case 3:
        return QStringLiteral("ring3.bmp");
    default:
        return QStringLiteral("ring4.bmp");
    }
}

// The hold and ready-next cadence: picture 3, then 1 and 2, the frame going
// back to 0 at picture 3 so that every further lamp of the same tick shows it too.
void blinkLamps(ScoraWindow& window, DeskState& state, LineState animated, forms::Timer& timer,
                int& frame, const QString& picturePrefix) {
    const int slotCount = slotsLookedAt(state.session);
    bool someSlotAnimated = false;
    for (int slot = 0; slot < slotCount; ++slot) {
        if (state.lineBoard.LineStates[static_cast<std::size_t>(slot)] != animated)
            continue;
        someSlotAnimated = true;
        int picture = frame;
        if (frame != 1 && frame != 2) {
            picture = 3;
            frame = 0;
        }
        paintLampsOfSlot(window, state.layout, slot,
                         picturePrefix + QString::number(picture) + QStringLiteral(".bmp"));
    }
    ++frame;
    if (!someSlotAnimated) {
        timer.setEnabled(false);
        frame = 0;
    }
}

// "mm:ss" below an hour, "hh:nn:ss" from an hour on.
QString elapsedCaption(int elapsedSeconds) {
    const int hours = elapsedSeconds / 3600;
    const int minutes = (elapsedSeconds - 3600 * hours) / 60;
    const int seconds = (elapsedSeconds - 3600 * hours) % 60;
    const auto twoDigits = [](int value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    if (hours != 0)
        return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') +
               twoDigits(seconds);
    return twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

// The seconds since the slot's state began; none while the slot holds no
// time of day, which shows as no time at all.
std::optional<int> elapsedInState(const LineBoardState& lineBoard, int slot, const QString& now) {
    return SecondsFromTo(lineBoard.LineStateTimes[static_cast<std::size_t>(slot)], now);
}

int partnerSlot(int slot) {
    return slot < OuterColumnsSlotOffset ? slot + OuterColumnsSlotOffset
                                         : slot - OuterColumnsSlotOffset;
}

} // namespace

void RingTimer_Timer(ScoraWindow& window, DeskState& state) {
    LineBoardState& lineBoard = state.lineBoard;
    const int slotCount = slotsLookedAt(state.session);
    bool someSlotRings = false;
    for (int slot = 0; slot < slotCount; ++slot) {
        if (lineBoard.LineStates[static_cast<std::size_t>(slot)] != LineState::Ringing)
            continue;
        someSlotRings = true;
        // The last cycle is the pause, in which the lamps keep their picture.
        if (lineBoard.RingCycle != 2)
            paintLampsOfSlot(window, state.layout, slot, ringPictureName(lineBoard.RingFrame));
    }
    if (!someSlotRings) {
        window.RingTimer.setEnabled(false);
        lineBoard.RingFrame = 0;
        return;
    }
    if (lineBoard.RingFrame < 4) {
        ++lineBoard.RingFrame;
    } else {
        ++lineBoard.RingCycle;
        lineBoard.RingFrame = 0;
    }
    if (lineBoard.RingCycle == 2 && lineBoard.RingFrame == 4) {
        lineBoard.RingCycle = 0;
        lineBoard.RingFrame = 0;
    }
}

void HoldTimer_Timer(ScoraWindow& window, DeskState& state) {
    blinkLamps(window, state, LineState::Hold, window.HoldTimer, state.lineBoard.HoldFrame,
               QStringLiteral("hold"));
}

void NextTimer_Timer(ScoraWindow& window, DeskState& state) {
    blinkLamps(window, state, LineState::ReadyNext, window.NextTimer, state.lineBoard.NextFrame,
               QStringLiteral("next"));
}

void RecBlinkTimer_Timer(ScoraWindow& window, LineBoardState& lineBoard) {
    if (lineBoard.RecordLampLit) {
        showDesignPicture(window.RecordButton, QStringLiteral("record_1.bmp"));
        lineBoard.RecordLampLit = false;
        return;
    }
    showDesignPicture(window.RecordButton, QStringLiteral("record_3.bmp"));
    lineBoard.RecordLampLit = true;
}

void LineStateTimer_Timer(ScoraWindow& window, const DeskState& state) {
    window.ClockTimer.setEnabled(true);
    // One reading of the clock for the label and the line times alike.
    const QString now = NowTimeOfDayText();
    // The schedule's countdown has the label while it runs.
    if (!window.mnuSchedulerEnable.isChecked())
        window.TimeLabel.setCaption(now);
    const bool fourHybrids = state.layout.FourHybridMode;
    const int slotCount = fourHybrids ? LineSlotCount : slotsLookedAt(state.session);
    for (int slot = 0; slot < slotCount; ++slot) {
        // The two slots of a four-hybrid line share its one time field.
        const int fieldIndex =
            fourHybrids && slot >= OuterColumnsSlotOffset ? slot - OuterColumnsSlotOffset : slot;
        if (!window.TimeField.exists(fieldIndex))
            continue;
        forms::Label& field = window.TimeField[fieldIndex];
        if (const std::optional<int> elapsed = elapsedInState(state.lineBoard, slot, now)) {
            field.setFontSize(static_cast<float>(state.layout.TimeFieldFontSize));
            field.setCaption(elapsedCaption(*elapsed));
            continue;
        }
        if (fourHybrids && elapsedInState(state.lineBoard, partnerSlot(slot), now))
            continue;
        field.setCaption(QString());
    }
}

void ClockTimer_Timer(ScoraWindow& window, LayoutState& layout) {
    forms::Timer& timer = window.ClockTimer;
    // The window is designed with a quick first tick; the ring then moves every 2.5 s.
    if (timer.interval() < ClockTimerInterval) {
        timer.setEnabled(false);
        timer.setInterval(ClockTimerInterval);
        timer.setEnabled(true);
    }
    forms::PictureBox& clock = window.pbxClock;
    if (layout.ClockDots < SecondsRingPositions) {
        const int lastToLight = SecondsRingPositionOf(forms::deskClock().now().time().second());
        for (int position = layout.ClockDots; position <= lastToLight; ++position) {
            DrawSecondsRingDot(clock, position, layout.ClockColor);
            ++layout.ClockDots;
        }
        return;
    }
    layout.ClockDots = 0;
    clock.cls();
    layout.ClockColor = forms::RGB(0, 0, 0);
    for (int position = 0; position <= SecondsRingPositions; ++position)
        DrawSecondsRingDot(clock, position, layout.ClockColor);
    layout.ClockColor = ClockLightGreen;
}
