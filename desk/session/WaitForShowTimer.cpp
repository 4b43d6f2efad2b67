/*
 * Turns a timer tick into a flag in the session state.
 */
#include "desk/session/WaitForShowTimer.h"

#include "desk/state/SessionState.h"

void WaitForShowTimer_Timer(SessionState& session) {
    session.RelistShows = true;
}
