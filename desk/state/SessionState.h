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
inline constexpr int PermissionCount = 20;

struct ShowEntry {
    QString HostName;
    QString ShowName;
    bool RequiresPassword = false;
    bool IsActive = false;
};

struct DirectorEntry {
    QString DirectorName;
    bool IsTalent = false;
    bool IsFree = false;
};

// One lock of a menu item or button, named as the registry stores it.
struct PermissionEntry {
    QString Name;
    bool Locked = false;
};

struct SessionState {
    // HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE; none until the start-up chooses.
    HKEY SettingsRoot = nullptr;

    QString ServerAddress;
    QString UserName;
    QString CurrentShowName;
    QString CurrentHostName;

    std::array<ShowEntry, ShowListSize> ShowList;
    int ShowCount = 0;
    int ShowMenuCount = 0;
    std::array<int, ShowListSize> ShowMenuMap{};
    std::array<DirectorEntry, DirectorListSize> DirectorList;
    int DirectorCount = 0;
    // The attached station's index in DirectorList, -1 when none is attached.
    int SelectedDirector = -1;

    // 12 or 24 once a show is joined.
    int LineCount = 0;
    bool TwentyFourLineMode = false;
    bool Force24Lines = false;
    bool FullScreenMode = false;
    bool PassiveMode = false;
    bool TalentMode = false;
    bool ServerSessionUp = false;
    bool ShowJoined = false;
    bool ChangeShowAllowed = true;

    // Names this desk in the caller-data handshake (0 to 1000).
    std::int32_t DeskId = 0;
    QString strAppFolder;
    std::int32_t MenuColor = 0;

    bool HeartbeatEnabled = true;
    std::int32_t HeartbeatRetries = 3;
    std::int32_t HeartbeatIntervalMs = 3000;

    std::array<PermissionEntry, PermissionCount> PermissionTable;
};
