#pragma once

// The road back to the remembered show: connect (or let the screener connect
// through the Choose Server dialog), list the shows, wait until the
// remembered show is offered on the remembered host (listing again every 7
// seconds), join it, attach to the remembered station, as talent or in
// Passive Mode, ask for the show's whole state, start the heartbeat and
// restore the desk's settings. The start-up runs it when a server is stored,
// the heartbeat after it dropped a connection whose host went away
// (bReconnect: the lost session's show, host and station instead of the store's).
//
// Every wait ends when its answer comes, the screener cancels, or the link
// control reports the connection lost; the waiting notice and its relisting
// timer go with every way out. Errors are handled inside.
//
// Thread: the GUI thread.

struct DeskContext;

void ConnectToPrevShow(DeskContext& desk, bool bReconnect);
