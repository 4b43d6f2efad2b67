#pragma once

#include <cstdint>

namespace hubsim {

// The status numbers (message 22) that answer joins and attaches. An answer
// below 1000 acknowledges; the family of a refusal is the request id plus one.
struct StatusCode {
    std::int32_t number;
    const char* text;
};

namespace status {

inline constexpr StatusCode ShowChanged{4, "Show changed"};
inline constexpr StatusCode ShowConnected{5, "Show connected"};
inline constexpr StatusCode AttachedToDirector{7, "Attached to director"};
inline constexpr StatusCode AttachedAsTalent{8, "Attached as talent"};
inline constexpr StatusCode ChangeBadPassword{4001, "Invalid show password"};
inline constexpr StatusCode ChangeNotJoined{4002, "No show joined"};
inline constexpr StatusCode ChangeShowNotFound{4003, "Show not found on host"};
inline constexpr StatusCode ConnectBadPassword{5001, "Invalid show password"};
inline constexpr StatusCode ConnectShowNotFound{5002, "Show not found"};
inline constexpr StatusCode ConnectShowInactive{5003, "Show not active"};
inline constexpr StatusCode DirectorsNotJoined{6001, "No show joined"};
inline constexpr StatusCode DirectorNotFound{7001, "Director not found"};
inline constexpr StatusCode DirectorNotFree{7002, "Director is not free"};
inline constexpr StatusCode AttachNotJoined{7003, "No show joined"};
inline constexpr StatusCode TalentNotJoined{8001, "No show joined"};

} // namespace status

// Text types of message 18 and 21.
namespace texttype {
inline constexpr std::int32_t Message = 4;
inline constexpr std::int32_t HBDisconnect = 5;
} // namespace texttype

} // namespace hubsim
