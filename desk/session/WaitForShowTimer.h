#pragma once

// The main window's relisting timer (7 s, off until a wait for a show switches
// it on): each tick asks for one relisting by raising RelistShows. The tick
// sends nothing itself; the waiting procedure lists the shows and clears the
// flag, so at most one relisting is pending at a time.
//
// Thread: the GUI thread.

struct SessionState;

void WaitForShowTimer_Timer(SessionState& session);
