/*
 * Builds the session windows on one desk context, in declaration order, so changePassword precedes
 * userRights, which takes it, and userRights precedes rightsLogin.
 */
#include "desk/session/SessionDialogs.h"

#include "desk/session/DeskContext.h"
#include "desk/state/DeskState.h"

SessionDialogs::SessionDialogs(DeskContext& desk)
    : loginForm(desk)
    , connectServer(desk.state.session)
    , showLogin(desk.state.session)
    , waitForShow(desk.state.session)
    , startShow(desk)
    , heartBeat(desk)
    , userRights(desk, changePassword)
    , rightsLogin(userRights) {}
