/*
 * Translates the server's line, column and state numbers into what the desk uses: log names, slots
 * in the per-line tables and lamp picture files. Line-state reports go through ReportedSlot, which
 * checks them against the show before LineSlotOfColumn does the arithmetic; events without a
 * column use CallSlotOfLine, which decides from the caller records instead.
 */
#include "desk/lineboard/LineModel.h"

#include <array>

namespace {

struct StateName {
    LineState state;
    const char* name;
};

// Searched by value, so the order is free, but the size must match the entries: a surplus element
// would be zeroed and have a null name.
constexpr std::array<StateName, 18> stateNames{{
    {LineState::Invalid, "Invalid"},
    {LineState::Idle, "Idle"},
    {LineState::Reserved, "Reserved"},
    {LineState::Ringing, "Ringing"},
    {LineState::Hold, "Hold"},
    {LineState::ReadyHold, "ReadyHold"},
    {LineState::ReadyNext, "ReadyNext"},
    {LineState::TalentHold, "TalentHold"},
    {LineState::OnAir, "OnAir"},
    {LineState::OnAirLocked, "OnAirLocked"},
    {LineState::Handset, "Handset"},
    {LineState::HandsetLocked, "HandsetLocked"},
    {LineState::Speaker, "Speaker"},
    {LineState::SpeakerLocked, "SpeakerLocked"},
    {LineState::Elsewhere, "Elsewhere"},
    {LineState::BusyAll, "BusyAll"},
    {LineState::NoInit, "NoInit"},
    {LineState::SharedUnavailable, "SharedUnavailable"},
}};

// Indexed by the type's number, so the order must follow TextType.
constexpr std::array<const char*, 6> textTypeNames{"Name",  "Location", "Comments",
                                                   "Phone", "Message",  "HB_Disconnect"};

bool isMainColumn(std::int32_t column) {
    return column == 0 || column == 2;
}

QString lockedLamp(std::int32_t column) {
    return QStringLiteral("%1.bmp").arg(isMainColumn(column) ? "lockmain" : "lockcon");
}

} // namespace

QString GetLineStateString(std::int32_t code) {
    for (const StateName& entry : stateNames) {
        if (static_cast<std::int32_t>(entry.state) == code)
            return QString::fromLatin1(entry.name);
    }
    return QString::number(code);
}

QString GetTextTypeString(std::int32_t type) {
    if (type >= 0 && type < static_cast<std::int32_t>(textTypeNames.size()))
        return QString::fromLatin1(textTypeNames[static_cast<std::size_t>(type)]);
    return QString::number(type);
}

std::optional<int> LineSlotOfColumn(std::int32_t line, std::int32_t column) {
    if (column < 0 || column > 3 || line < 0)
        return std::nullopt;
    if (column >= 2)
        return line < 12 ? std::optional<int>(line + 12) : std::nullopt;
    return line < LineSlotCount ? std::optional<int>(line) : std::nullopt;
}

std::optional<int> CallSlotOfLine(std::int32_t line, std::int32_t lineCount, bool fourHybridMode,
                                  const PerLineSlot<CallerRecord>& callerRecords) {
    if (line < 0 || line >= LineSlotCount)
        return std::nullopt;
    if (line < 12 && lineCount <= 12 && fourHybridMode &&
        !callerRecords[static_cast<std::size_t>(line + 12)].TimeReceived.isEmpty())
        return line + 12;
    return line;
}

bool IsLineOfShow(std::int32_t line, std::int32_t lineCount) {
    return line >= 0 && line < lineCount && line < LineSlotCount;
}

std::optional<int> ReportedSlot(std::int32_t line, std::int32_t column, std::int32_t lineCount,
                                bool fourHybridMode) {
    if (!IsLineOfShow(line, lineCount))
        return std::nullopt;
    // On two hybrids the server still reports a four-hybrid show's second
    // pair, where a call live on the first shows as Elsewhere.
    if (column >= 2 && (lineCount > 12 || !fourHybridMode))
        return std::nullopt;
    return LineSlotOfColumn(line, column);
}

QString LampPicturePath(const LayoutState& layout, const QString& name) {
    // The parts are joined with no separator added, so the folder and set strings must bring their
    // own.
    return layout.IconFolder + layout.IconSetNumber + name;
}

std::optional<QString> LampPictureName(std::int32_t code, std::int32_t column) {
    switch (static_cast<LineState>(code)) {
    case LineState::Invalid:
        return QStringLiteral("off.bmp");
    case LineState::Idle:
        return QStringLiteral("available.bmp");
    case LineState::ReadyHold:
        return QStringLiteral("readyhold.bmp");
    case LineState::OnAir:
        return isMainColumn(column) ? QStringLiteral("onairm.bmp") : QStringLiteral("onairc.bmp");
    // All locked states share one picture, which differs only by column: lockmain.bmp on 0 and 2,
    // lockcon.bmp on the others.
    case LineState::OnAirLocked:
    case LineState::HandsetLocked:
    case LineState::SpeakerLocked:
        return lockedLamp(column);
    case LineState::Handset:
        return QStringLiteral("handset.bmp");
    case LineState::Speaker:
        return QStringLiteral("speaker.bmp");
    case LineState::Elsewhere:
    case LineState::SharedUnavailable:
        return QStringLiteral("elsewhere.bmp");
    case LineState::BusyAll:
        return QStringLiteral("busyout.bmp");
    case LineState::Reserved:
    case LineState::Ringing:
    case LineState::Hold:
    case LineState::ReadyNext:
    case LineState::TalentHold:
    case LineState::NoInit:
        return std::nullopt;
    }
    // Reached by codes that match no case, which leave the lamp alone.
    return std::nullopt;
}
