#pragma once

#include "hubsim/world/SessionId.h"

#include <string>

namespace linkctl {
class CMsg2;
}

namespace hubsim {

enum class TraceDirection { In, Out };

// One trace line for a message that went in or out of a session:
//   IN s3 13 PostLineButton SSN_=0 LINE=2 COL_=1
//   OUT s3 14 SendLineState SSN_=0 LINE=2 COL_=1 STAT=0x808 TIME=0
// Texts are quoted with their bytes escaped; a String's final NUL is not shown.
// A password (a String "PASS", of a login or a show) shows as PASS=****.
std::string traceLine(TraceDirection direction, SessionId session, const linkctl::CMsg2& message);
// The part after the session ("14 SendLineState SSN_=0 ..."), for a message sent to many.
std::string traceBody(TraceDirection direction, const linkctl::CMsg2& message);

} // namespace hubsim
