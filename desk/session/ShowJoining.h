#pragma once

// What the screener takes part in, chosen from the Connection menu: a show
// from the Connect Show list, another show of the host through Change Show,
// then a Helmboard station, no station as talent, or Passive Mode. Each
// choice sends one request and waits for the server's status reply; only an
// acknowledged request changes the desk. A show joined from these menus
// starts in Passive Mode.
//
// The waits also end when the link control reports the connection lost, or
// when the server stays silent for as long as the heartbeat allows (which
// gives the link up), so a silent or vanished server never holds a menu
// command for good.
//
// Thread: the GUI thread.

#include "desk/session/SessionCommand.h"

#include <QString>

#include <cstdint>

struct DeskContext;

// The filler sent as the show password when a show picked from the menu needs none.
inline const QString OpenShowPassword = QStringLiteral("openshow");

void mnuShowNames_Click(DeskContext& desk, std::int32_t index);
void mnuChangeShow_Click(DeskContext& desk);
// Start Show of the Change Show dialog, with the name selected in its list
// (empty when none is). False when the dialog stays open.
bool StartShow(DeskContext& desk, const QString& selectedShow);
void SwitchToShow(DeskContext& desk, std::int32_t showIndex, bool changeMode);
void mnuDirectorNames_Click(DeskContext& desk, std::int32_t index);
// 0: talent without a station; 1: Passive Mode.
void mnuNoDirector_Click(DeskContext& desk, std::int32_t index);
// Falls back to Passive Mode from the event loop, after the event handler that
// asks for it has returned (its box closed): a wait inside the link control's
// event would hold the very event it waits for.
void PostPassiveFallback(DeskContext& desk);

// Overtaken: another attach was sent while this one waited (the fall-back
// after a busy station), and the reply seen is that one's.
enum class AttachOutcome { Acknowledged, Refused, Overtaken, LinkLost };
// Sends the attach to the named Helmboard station and waits for its reply.
AttachOutcome AttachToStation(DeskContext& desk, const QString& name);

// Runs a command of the Connection menu: a request that the link control
// refuses (no connection) reports the link down instead of ending the desk.
// Asked for while an event handler of the link control runs (from a timer
// behind the handler's box), it runs once the handler has returned.
void RunSessionCommand(DeskContext& desk, SessionCommand command);
