#pragma once

// The desk's session with the server: the settings root, the login, the
// lists of shows and Helmboard stations, the joined show and the role, the
// heartbeat settings and the user permissions.

#include "platform/registry/Registry.h"

#include <QString>

#include <array>
#include <cstdint>

inline constexpr int ShowListSize = 201;
inline constexpr int DirectorListSize = 24;
// Entries 0 to 19 are the named locks; entry 20 keeps an empty name.
inline constexpr int PermissionCount = 21;
// The Language menu's items, by index.
inline constexpr int LanguageCount = 21;

// One show of the last listing, values as the server sent them: only 1 counts as yes.
struct ShowEntry {
    QString HostName;
    QString ShowName;
    std::int32_t RequiresPassword = 0;
    std::int32_t IsActive = 0;
};

// One Helmboard station of the joined show. IsTalent is the decimal text of the
// talent flag as last received ("0" or "1"); IsFree is non-zero for a free station.
struct DirectorEntry {
    QString DirectorName;
    QString IsTalent;
    std::int32_t IsFree = 0;
};

// One lock of a menu item or button, named as the registry stores it. Locked
// holds a check-box value: 1 locks; 0, and 2 for a greyed box, do not.
struct PermissionEntry {
    QString Name;
    std::int32_t Locked = 0;
};

// One build of the Language menu: its caption and the program file stored as "APP".
struct LanguageEntry {
    QString Caption;
    QString ProgramFile;
};

// Which of the two items without a station is in use while SelectedDirector is -1.
enum NoDirectorChoiceItem : std::int32_t { NoDirectorTalent = 0, NoDirectorPassive = 1 };

// When an answer began to be waited for: the desk clock's tick count, and
// how long event handlers had held the server's events back by then.
struct AnswerClock {
    std::uint32_t startedAt = 0;
    std::uint64_t heldBackBefore = 0;
};

struct SessionState {
    // HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE; none until the start-up chooses.
    HKEY SettingsRoot = nullptr;

    // The server as the user typed it: a name or dotted address, maybe ":port".
    QString ServerAddress;
    QString UserName;
    // Kept in plain text: the shut-down stores it when the user asked for that.
    QString UserPassword;
    // Sent with the next join; never stored.
    QString ShowPassword;
    QString CurrentShowName;
    QString CurrentHostName;

    // Every show of the last listing in arrival order, and the Connect Show
    // menu's items (active shows only) mapped to their ShowList index.
    std::array<ShowEntry, ShowListSize> ShowList;
    std::int32_t ShowCount = 0;
    std::array<std::int32_t, ShowListSize> ShowMenuMap{};
    std::int32_t ShowMenuCount = 0;
    // The menu item of the joined show: a menu index, never a ShowList index.
    std::int32_t ShowMenuIndex = 0;
    // The ShowList index of the show whose password is being asked for.
    std::int32_t PendingShowIndex = 0;
    // The show names of one host, for the Change Show dialog.
    std::array<QString, ShowListSize> ShowsForHost;
    std::int32_t ShowsForHostCount = 0;

    // Entry i belongs to item i of the Helmboard menu.
    std::array<DirectorEntry, DirectorListSize> DirectorList;
    std::int32_t DirectorCount = 0;
    // The attached station's index in DirectorList; -1 without one (talent or
    // passive, told apart by NoDirectorChoice).
    std::int32_t SelectedDirector = -1;
    std::int32_t NoDirectorChoice = NoDirectorTalent;
    std::int32_t PreviousDirector = 0;
    // The attach choice of the last attach the server acknowledged, as the
    // store's "Director" keeps it (a station's name, "No Director" or
    // "Passive Mode"); empty before the first. Every reset of the look moves
    // PreviousDirector on; this one outlives a lost link and the failed roads
    // after it.
    QString AttachedChoice;
    // The show and host that attach was made in: the choice is theirs only.
    QString AttachedChoiceShow;
    QString AttachedChoiceHost;

    // The waits of the session roads: each requester clears its flag, sends,
    // and pumps until the matching event handler sets it.
    bool ShowsListed = false;
    bool DirectorsListed = false;
    bool ShowsForHostDone = false;
    bool ReplyReceived = false;
    bool ReplyOk = false;
    bool AttachReplyReceived = false;
    bool AttachReplyOk = false;
    // The server refused the attach waited for (status 7000 to 8999): a
    // passive attach that status 7002 starts must not pass for its acknowledgement.
    bool AttachRefused = false;
    // Counts the attach requests sent: a reply that comes after a later attach
    // (the fall-back that 7002 starts) answers that one, not the one waited for.
    std::uint32_t AttachRequests = 0;
    // A busy station's refusal (7002) has asked for the fall-back to Passive
    // Mode, which runs from the event loop once the refusal's handler is through.
    bool PassiveFallbackPending = false;
    bool ServerLoginCancelled = false;
    bool ShowLoginCancelled = false;
    bool WaitForShowCancelled = false;
    bool RelistShows = false;
    // Status 5002 came: no status boxes until a show is next picked from the menu.
    bool ErrorBoxesMuted = false;
    // The heartbeat's probe: the joined show's host was listed; the probe ended.
    bool HostStillListed = false;
    bool HostProbeDone = false;
    // An active show has been listed (kept across listings, see Reconnecting).
    bool AnyActiveShow = false;
    // The heartbeat is bringing a lost session back.
    bool Reconnecting = false;
    // An attach of this run has read the session settings and the layout
    // from the store: from then on the run's own values hold, at every later
    // attach.
    bool StoredSettingsRead = false;
    // Counts the links the desk has given up, a lost socket's report (98001
    // to 98005) among them: a wait for the server's answer also ends when it
    // moves, since no answer will come over a link that is gone.
    std::uint32_t LinkFailureCount = 0;

    // 12 or 24 once a show is joined.
    std::int32_t LineCount = 0;
    // The line elements of slots 12 to 23 exist.
    bool TwentyFourLineMode = false;
    // The command line was exactly "24": every show is laid out with 24 lines.
    bool Force24Lines = false;
    bool FullScreenMode = false;
    bool PassiveMode = false;
    bool TalentMode = false;
    // A server session was brought up; a show was joined since the last login.
    bool ServerSessionUp = false;
    bool ShowJoined = false;
    bool ChangeShowAllowed = true;
    bool DialAllowed = true;
    // The role in force lets the call and studio buttons be used (attached as
    // producer or talent); the passive and disconnected looks lock them.
    bool CallControlsAllowed = false;

    // Names this desk in the caller-data handshake (0 to 1000).
    std::int32_t DeskId = 0;
    QString strAppFolder;
    std::int32_t MenuColor = 0;

    bool HeartbeatEnabled = true;
    std::int32_t HeartbeatRetries = 3;
    std::int32_t HeartbeatIntervalMs = 3000;
    std::int32_t HeartbeatCounter = 0;
    std::int32_t HeartbeatMisses = 0;
    // How many events the link control had delivered at the heartbeat's last look.
    std::uint64_t HeartbeatEventsHeard = 0;
    // When the outstanding probe went out.
    AnswerClock HeartbeatProbeSent;

    std::array<PermissionEntry, PermissionCount> PermissionTable;

    // The language list as the Language menu shows it, in file order.
    std::array<LanguageEntry, LanguageCount> Languages;
};
