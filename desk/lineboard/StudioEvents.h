#pragma once

// The server's reports on the studio's shared functions (Busy All, Record,
// the delay dump) and on further actions at the telephone system. Each
// report is logged first; the studio ones then change their button's
// picture, the others change nothing.
//
// Thread: the GUI thread, one event at a time.

#include <QString>

#include <cstdint>

class ScoraWindow;
struct DeskState;

void SendBusyAll(ScoraWindow& window, DeskState& state, std::int32_t nSession, std::int32_t bOn);
// 1 starts the Record button blinking; anything else stops it, unlit.
void SendRecord(ScoraWindow& window, DeskState& state, std::int32_t nSession, std::int32_t bOn);
void SendDelayDump(ScoraWindow& window, DeskState& state, std::int32_t nSession, std::int32_t bOn);
void SendDialKey(ScoraWindow& window, DeskState& state, std::int32_t nSession, std::int32_t chKey);

// Reports that are only written to the application log.
void SendAnswerLine(std::int32_t nSession, const QString& strCallerId, std::int32_t nLine,
                    std::int32_t nColumn);
void SendSelectLine(std::int32_t nSession, const QString& strCallerId, std::int32_t nLine,
                    std::int32_t nColumn);
void SendSeizeLine(std::int32_t nSession, std::int32_t nLine, std::int32_t nColumn);
void SendHandset(std::int32_t nSession, std::int32_t bOn);
void SendMute(std::int32_t nSession, std::int32_t bOn);
void SendRingMute(std::int32_t nSession, std::int32_t bOn);
void SendSpeaker(std::int32_t nSession, std::int32_t bOn);
void SendTransfer(std::int32_t nSession, std::int32_t bOn);
