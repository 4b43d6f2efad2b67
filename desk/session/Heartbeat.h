#pragma once

// The heartbeat: while a show is joined, each tick of HeartBeatTimer asks the
// server which hosts run the joined show (EnumerateHostsForShow) and reads
// the answer that the host-list handler leaves in HostStillListed and
// HostProbeDone. Complete answers without the joined show's host make the
// desk drop the connection and take the road back to the remembered show with
// the lost session's server, show, host and station once the retry count is
// reached. A probe counts as missed only for a tick in which nothing at all
// came from the server, so a link busy with a backlog stays up; misses in a
// row for the link's allowance (three ticks, each at least a second) give the
// link up (GiveLinkUp), and so does a probe unanswered for five allowances
// however much else came meanwhile (LinkLoss.h). The joining roads start it; reaching
// either end, or the end of the session it watches, stops it.
//
// The station-loss watch: a notice from the server that the attached
// Helmboard station went away arms HB_Disconnect_Timer, whose next tick says
// so and moves the desk to Passive Mode, once per notice.
//
// The ticks trap their errors: a call that the link control refuses gives the
// link up instead of ending the desk.
//
// Thread: the GUI thread; a tick may run the session roads, which pump.

struct DeskContext;

// The tick of HeartBeatTimer.
void HeartBeatTimer_Timer(DeskContext& desk);

// Stops the heartbeat: the session it watches has ended.
void StopHeartbeat(DeskContext& desk);

// Arms the station-loss watch: what a text of the station-lost type from the
// server does, whatever its line and text.
void ArmStationLossWatch(DeskContext& desk);

// The tick of HB_Disconnect_Timer.
void HB_Disconnect_Timer_Timer(DeskContext& desk);
