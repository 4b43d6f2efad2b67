#pragma once

// The small windows of the server login and the waits for a show, the
// heartbeat's settings and the user permissions, held together so that the
// procedures which open them can be handed one object. Each window is loaded
// afresh at every opening; the opener reads the flags that it leaves in the
// session state.
//
// Lifetime: owned by the main window, after the desk's context. Thread: the
// GUI thread.

#include "desk/session/LoginForm.h"
#include "desk/session/frmChangePassword.h"
#include "desk/session/frmConnectServer.h"
#include "desk/session/frmHeartBeat.h"
#include "desk/session/frmRightsLogin.h"
#include "desk/session/frmShowLogin.h"
#include "desk/session/frmStartShow.h"
#include "desk/session/frmUserRights.h"
#include "desk/session/frmWaitForShow.h"

struct DeskContext;

struct SessionDialogs {
    explicit SessionDialogs(DeskContext& desk);

    LoginForm loginForm;
    frmConnectServer connectServer;
    frmShowLogin showLogin;
    frmWaitForShow waitForShow;
    // Change Show: the shows of the joined show's host, modeless.
    frmStartShow startShow;
    // Options > "Configure Heartbeat", modeless.
    frmHeartBeat heartBeat;
    // Options > "User Permissions": the administrator's login opens the
    // permissions, which open the password change; each modeless.
    frmChangePassword changePassword;
    frmUserRights userRights;
    frmRightsLogin rightsLogin;
};
