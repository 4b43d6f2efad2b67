#pragma once

// The line board's per-line tables: one entry per line slot (the line number,
// plus 12 on hybrid columns 2 and 3 of a four-hybrid show). Everything is 0 or
// the empty text when the desk starts.

#include <QString>

#include <array>
#include <cstdint>

inline constexpr int LineSlotCount = 24;

// The state of a line on a hybrid column as the server reports it. The server
// may report any number; the desk compares whole codes and never single bits.
enum class LineState : std::int32_t {
    Invalid = 0x000,
    Idle = 0x100,
    Reserved = 0x200,
    Ringing = 0x301,
    Hold = 0x402,
    ReadyHold = 0x504,
    ReadyNext = 0x604,
    TalentHold = 0x702,
    OnAir = 0x808,
    OnAirLocked = 0x908,
    Handset = 0xA10,
    HandsetLocked = 0xB10,
    Speaker = 0xC10,
    SpeakerLocked = 0xD10,
    Elsewhere = 0xE20,
    BusyAll = 0xF20,
    NoInit = 0xFFF,
    SharedUnavailable = 0x1020,
};

template <typename T> using PerLineSlot = std::array<T, LineSlotCount>;

struct LineBoardState {
    PerLineSlot<LineState> LineStates{};
    // "hh:nn:ss" at which the slot's current state began.
    PerLineSlot<QString> LineStateTimes;
    // Times of day at which the open hold and on-air periods began.
    PerLineSlot<QString> HoldStart;
    PerLineSlot<QString> OnAirStart;
    // Seconds of the call in closed hold and on-air periods.
    PerLineSlot<std::int32_t> HoldSeconds{};
    PerLineSlot<std::int32_t> OnAirSeconds{};
    // "In", "Out" or empty.
    PerLineSlot<QString> LineDirection;
    // The parts of the start of the slot's state, or of its elapsed time,
    // as last computed.
    PerLineSlot<std::int32_t> LineTimeHours{};
    PerLineSlot<std::int32_t> LineTimeMinutes{};
    PerLineSlot<std::int32_t> LineTimeSeconds{};

    // The line of the last click on a line button or label; never reset.
    int SelectedLine = 0;
    bool BusyAllOn = false;
    bool RecordLampLit = false;

    // Where the lamp animations stand: RingFrame 0 to 4 and RingCycle 0 to 2 in
    // the ring cadence, HoldFrame and NextFrame in the hold and ready-next ones.
    int RingFrame = 0;
    int RingCycle = 0;
    int HoldFrame = 0;
    int NextFrame = 0;
};
